/*
 * Lets one process at a time hold the kept game, by an exclusive lock on a file in the given
 * folder. The locked handle stays in lock_handle, which tells both functions whether this process
 * holds the lock. Only the lock counts, not the file's presence: the file stays behind after
 * unlocking.
 */
#include <windows.h>

#include <cstring>
#include <string>

#include "core/file_steps.hpp"
#include "core/utf8.hpp"
#include "platform/platform.hpp"
#include "platform/windows/errors.hpp"

namespace cellbound {

namespace {

// Open for the process's life: the system lets go of the lock when the process ends, by a quit,
// a crash or a closed window.
HANDLE lock_handle = INVALID_HANDLE_VALUE;

std::string shown(const std::filesystem::path& path) {
  return "'" + printable(utf8_from_path(path)) + "'";
}

}  // namespace

KeptGameLock lock_kept_game(const std::filesystem::path& folder) {
  // A second handle would be refused by this process's own lock and answer Elsewhere.
  if (lock_handle != INVALID_HANDLE_VALUE) return {KeptGameLock::Held::ByThisGame, {}};
  const std::filesystem::path path = folder / path_from_utf8(kept_game_lock_name);
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return {KeptGameLock::Held::Failed,
            shown(path) + " cannot be opened: " + std::strerror(errno_of(GetLastError()))};
  }
  OVERLAPPED from_the_start{};
  // One byte from offset 0 is locked; Windows allows that past the end of an empty file.
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &from_the_start)) {
    // Read before CloseHandle, which may overwrite it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      return {KeptGameLock::Held::Elsewhere, {}};
    }
    return {KeptGameLock::Held::Failed,
            shown(path) + " cannot be locked: " + std::strerror(errno_of(error))};
  }
  lock_handle = file;
  return {KeptGameLock::Held::ByThisGame, {}};
}

// Closing the handle releases the lock; the reset lets a later lock_kept_game take it again.
void unlock_kept_game() {
  if (lock_handle == INVALID_HANDLE_VALUE) return;
  CloseHandle(lock_handle);
  lock_handle = INVALID_HANDLE_VALUE;
}

}  // namespace cellbound
