#pragma once

#include <filesystem>
#include <optional>

// What POSIX systems and the browser (Emscripten's POSIX layer) share: the file steps, the seed
// and the state folder of the kept game.
namespace cellbound {

// The rule behind kept_game_folder on POSIX systems and in the page, for any environment (an
// unset variable is null): $XDG_STATE_HOME/cellbound when it is an absolute path, else
// $HOME/.local/state/cellbound when HOME is one; otherwise nothing.
std::optional<std::filesystem::path> xdg_kept_game_folder(const char* state_home, const char* home);

}  // namespace cellbound
