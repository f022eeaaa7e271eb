#include "core/file_steps.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cellbound {

namespace fs = std::filesystem;

const FileSystem native_file_system = FileSystem::Posix;

// A file name here is bytes, taken as they are.
fs::path path_from_utf8(std::string_view name) { return fs::path(std::string(name)); }
std::string utf8_from_path(const fs::path& path) { return path.string(); }

StagingFile FileSteps::create_temporary(const fs::path& folder) {
  std::string path = (folder / "save-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  // mkstemp makes the file 0600; a saved game gets the permissions of any other file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {};
  }
  return {fd, path};
}

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileSteps::fsync(int fd) { return ::fsync(fd); }
int FileSteps::close(int fd) { return ::close(fd); }
int FileSteps::rename(const char* from, const char* to) { return ::rename(from, to); }

void FileSteps::sync_folder(const fs::path& folder) {
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
    fsync(fd);
    ::close(fd);
  }
}

}  // namespace cellbound
