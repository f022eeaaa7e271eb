#include "platform/posix_common/state_folder.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/platform.hpp"

namespace cellbound {

namespace {

// A relative state folder would follow the working directory about: only an absolute one counts.
bool usable_folder(const char* path) { return path && std::string_view(path).starts_with('/'); }

}  // namespace

std::optional<std::filesystem::path> xdg_kept_game_folder(const char* state_home,
                                                          const char* home) {
  if (usable_folder(state_home)) return std::filesystem::path(state_home) / "cellbound";
  if (usable_folder(home)) {
    return std::filesystem::path(home) / ".local" / "state" / "cellbound";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> kept_game_folder() {
  return xdg_kept_game_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace cellbound
