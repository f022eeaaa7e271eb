#include "core/file_steps.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include <fmt/format.h>

#include "platform/windows/errors.hpp"

namespace cellbound {

namespace fs = std::filesystem;

const FileSystem native_file_system = FileSystem::Windows;

fs::path path_from_utf8(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}
std::string utf8_from_path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A saved game gets the file system's usual permissions: Windows keeps them in the folder's
// inherited access lists, not in the file.
StagingFile FileSteps::create_temporary(const fs::path& folder, const std::string&) {
  // Windows has no mkstemp for wide names: a random name, created only if none stands there.
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        utf8_from_path(folder / fmt::format("save-{:08x}", std::uint32_t{device()}));
    const int fd = ::_wopen(path_from_utf8(path).c_str(),
                            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) return {fd, path};
    if (errno != EEXIST) return {};
  }
  return {};
}

namespace {

// The runtime reads and writes at most an unsigned int at a time.
constexpr std::size_t chunk = 1 << 20;
unsigned chunk_of(std::size_t size) { return static_cast<unsigned>(size < chunk ? size : chunk); }

}  // namespace

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  return ::_write(fd, data, chunk_of(size));
}
int FileSteps::fsync(int fd) { return ::_commit(fd); }
int FileSteps::close(int fd) { return ::_close(fd); }

int FileSteps::rename(const char* from, const char* to) {
  // Replaces a file of the new name, as rename(2) does, and returns only once the new name is
  // on the disk.
  if (MoveFileExW(path_from_utf8(from).c_str(), path_from_utf8(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  errno = errno_of(GetLastError());
  return -1;
}

// The rename has written the folder's names through already.
void FileSteps::sync_folder(const fs::path&) {}

// A game closes its temporary file before it renames it (Windows renames no open file), so a
// file that no game has open may still be about to take its name: the age rule decides.
FileSteps::Leftover FileSteps::remove_if_abandoned(const std::string&) { return Leftover::Unknown; }

// Windows has no FIFOs among files, and a device name never passes the save-name rules.
int FileSteps::open_to_read(const std::string& path) {
  return ::_wopen(path_from_utf8(path).c_str(), _O_RDONLY | _O_BINARY);
}

int FileSteps::describe(int fd, OpenedFile& file) {
  struct _stat64 status {};
  if (::_fstat64(fd, &status) != 0) return -1;
  file.plain = (status.st_mode & _S_IFMT) == _S_IFREG;
  file.size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  file.device = 0;
  file.identity = 0;
  // _fstat64 gives no file number: the volume's serial number and the file's index do, for a
  // file on a disk (links included).
  BY_HANDLE_FILE_INFORMATION information{};
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file.plain && handle != INVALID_HANDLE_VALUE &&
      GetFileInformationByHandle(handle, &information)) {
    file.device = information.dwVolumeSerialNumber;
    file.identity = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  }
  return 0;
}

ssize_t FileSteps::read(int fd, char* data, std::size_t size) {
  return ::_read(fd, data, chunk_of(size));
}

// Opening a file waits for nothing here: a device opens at once, to be refused by `describe`.
int FileSteps::open_to_append(const std::string& path, bool& created) {
  constexpr int flags = _O_WRONLY | _O_APPEND | _O_BINARY;
  created = false;
  const std::wstring name = path_from_utf8(path).wstring();
  if (const int fd = ::_wopen(name.c_str(), flags | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
      fd >= 0) {
    created = true;
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::_wopen(name.c_str(), flags);
}

int FileSteps::wait_on(int) { return 0; }

int FileSteps::truncate(int fd, std::uint64_t size) {
  const errno_t error = ::_chsize_s(fd, static_cast<__int64>(size));
  if (error == 0) return 0;
  errno = error;
  return -1;
}

int FileSteps::seek(int fd, std::uint64_t offset) {
  return ::_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0 ? -1 : 0;
}

}  // namespace cellbound
