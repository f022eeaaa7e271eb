#pragma once

#include <string_view>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The room screen's command that takes the game back, in whatever case it is typed (the room
// screen lower-cases its commands).
inline constexpr std::string_view undo_command = "undo";

// The game taken back to the room screen before the last one, and that room screen with a line
// that says so; or, with nothing left to undo, the room screen again with a line that says that.
// Only for a game that keeps an undo history.
Next undo(Game& game);

}  // namespace cellbound
