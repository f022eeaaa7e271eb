#include "platform/platform.hpp"

namespace cellbound {

// The page is no terminal, but a player plays there: it keeps the game in the browser's
// storage, which it mounts where XDG_STATE_HOME points, and offers to continue it.
bool input_is_terminal() { return false; }

bool keeps_game() { return true; }

// A tab that closes ends the program with it: the game was kept at its last room screen.
void end_game_on_hang_up() {}

bool hung_up() { return false; }

}  // namespace cellbound
