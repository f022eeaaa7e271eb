#include <emscripten.h>

#include "platform/platform.hpp"

// clang-format off
// Whether the host is where a player plays (the page), or plays the game as into a pipe (the
// node runner of the tests).
EM_JS(bool, cellbound_host_keeps_game, (), {
  return !!Module.host.keepsGame;
});
// clang-format on

namespace cellbound {

// The page is no terminal, but a player plays there: it keeps the game in the browser's
// storage, which it mounts where XDG_STATE_HOME points, and offers to continue it. The node
// runner plays as the terminal game plays into a pipe, to the byte: nothing kept, no undo.
bool input_is_terminal() { return false; }

bool keeps_game() { return cellbound_host_keeps_game(); }

// A tab that closes ends the program with it: the game was kept at its last room screen.
void end_game_on_hang_up() {}

bool hung_up() { return false; }

// The page has no Ctrl-C to end the game with, and no file-size limit.
void end_game_on_interrupt() {}

bool interrupted() { return false; }

void end_as_interrupted() {}

void fail_writes_at_file_size_limit() {}

}  // namespace cellbound
