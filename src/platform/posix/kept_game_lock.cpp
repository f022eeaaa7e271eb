#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/utf8.hpp"
#include "platform/platform.hpp"

namespace cellbound {

namespace {

// Open for the process's life: the lock goes with the descriptor, and the system closes it when
// the process ends, by a quit, a crash or a kill.
int lock_descriptor = -1;

}  // namespace

KeptGameLock lock_kept_game(const std::filesystem::path& folder) {
  if (lock_descriptor >= 0) return {KeptGameLock::Held::ByThisGame, {}};
  const std::filesystem::path path = folder / kept_game_lock_name;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return {KeptGameLock::Held::Failed,
            "'" + printable(path.string()) + "' cannot be opened: " + std::strerror(errno)};
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {KeptGameLock::Held::Elsewhere, {}};
    return {KeptGameLock::Held::Failed,
            "'" + printable(path.string()) + "' cannot be locked: " + std::strerror(error)};
  }
  lock_descriptor = fd;
  return {KeptGameLock::Held::ByThisGame, {}};
}

void unlock_kept_game() {
  if (lock_descriptor < 0) return;
  ::close(lock_descriptor);
  lock_descriptor = -1;
}

}  // namespace cellbound
