#include "core/file_steps.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cellbound {

namespace fs = std::filesystem;

const FileSystem native_file_system = FileSystem::Posix;

// A file name here is bytes, taken as they are.
fs::path path_from_utf8(std::string_view name) { return fs::path(std::string(name)); }
std::string utf8_from_path(const fs::path& path) { return path.string(); }

namespace {

// The permissions a saved game gets: those of the plain file it replaces, so that a save the
// player made private stays private; else those of any new file (mkstemp's 0600 would not be).
mode_t permissions_for(const std::string& replaced) {
  struct stat status {};
  if (::lstat(replaced.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    return status.st_mode & 07777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

namespace {

// Whether the name still stands for the open file: a file that another game's clean-up removed
// between its making and its lock is no longer in the folder.
bool still_named(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A lock that the system lets go when the file is closed or its game dies: the mark that a
// running game writes the file.
int lock_file(int fd, bool wait) { return ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)); }

}  // namespace

StagingFile FileSteps::create_temporary(const fs::path& folder, const std::string& replaced) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = (folder / "save-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return {};
    if (::fchmod(fd, permissions_for(replaced)) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      errno = error;
      return {};
    }
    // A file system without locks leaves the file to the clean-up's age rule.
    if (lock_file(fd, true) != 0) return {fd, path};
    // The lock is the open file's, which the second descriptor shares.
    if (still_named(fd, path)) return {fd, path, ::fcntl(fd, F_DUPFD_CLOEXEC, 0)};
    // Another game's clean-up took it between its making and its lock: another name.
    ::close(fd);
  }
  errno = EAGAIN;
  return {};
}

FileSteps::Leftover FileSteps::remove_if_abandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Leftover::Unknown;
  Leftover result = Leftover::Unknown;
  if (lock_file(fd, false) == 0) {
    // Held while the name goes, so that a game that has just made the file, and waits for its
    // lock, finds it gone and makes another.
    if (still_named(fd, path) && ::unlink(path.c_str()) == 0) result = Leftover::Removed;
  } else if (errno == EWOULDBLOCK) {
    result = Leftover::InUse;
  }
  ::close(fd);
  return result;
}

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileSteps::fsync(int fd) { return ::fsync(fd); }
int FileSteps::close(int fd) { return ::close(fd); }
int FileSteps::rename(const char* from, const char* to) { return ::rename(from, to); }

void FileSteps::sync_folder(const fs::path& folder) {
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    fsync(fd);
    ::close(fd);
  }
}

int FileSteps::open_to_read(const std::string& path) {
  // O_NONBLOCK: a FIFO without a writer, or a line that waits for a carrier, opens at once.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

int FileSteps::describe(int fd, OpenedFile& file) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return -1;
  file.plain = S_ISREG(status.st_mode);
  file.size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  file.device = static_cast<std::uint64_t>(status.st_dev);
  file.identity = static_cast<std::uint64_t>(status.st_ino);
  return 0;
}

ssize_t FileSteps::read(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

int FileSteps::open_to_append(const std::string& path, bool& created) {
  // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
  constexpr int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  created = false;
  // Created only where nothing stands, so that the caller knows what it may remove again.
  if (const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666); fd >= 0) {
    created = true;
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::open(path.c_str(), flags);
}

int FileSteps::wait_on(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return -1;
  return ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

int FileSteps::truncate(int fd, std::uint64_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size));
}

int FileSteps::seek(int fd, std::uint64_t offset) {
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? -1 : 0;
}

}  // namespace cellbound
