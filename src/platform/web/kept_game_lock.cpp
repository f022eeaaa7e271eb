#include "platform/platform.hpp"

namespace cellbound {

// The page runs one game at a time in its tab and keeps it in its own store: the kept game is
// always this game's.
KeptGameLock lock_kept_game(const std::filesystem::path&) {
  return {KeptGameLock::Held::ByThisGame, {}};
}

void unlock_kept_game() {}

}  // namespace cellbound
