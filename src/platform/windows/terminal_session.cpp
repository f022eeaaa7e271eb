#include <windows.h>

#include "platform/platform.hpp"

namespace cellbound {

bool input_is_terminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool keeps_game() { return input_is_terminal(); }

// A console window that closes ends the program with it: the game was kept at its last room
// screen, so nothing is left to do then.
void end_game_on_hang_up() {}

bool hung_up() { return false; }

// Ctrl-C ends a console program on the spot, and Windows knows no file-size limit.
void end_game_on_interrupt() {}

bool interrupted() { return false; }

void end_as_interrupted() {}

void fail_writes_at_file_size_limit() {}

}  // namespace cellbound
