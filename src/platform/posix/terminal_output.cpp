#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/platform.hpp"

namespace cellbound {

bool shown_in_a_window() { return ::isatty(STDOUT_FILENO) != 0; }

bool errors_shown_in_a_window() { return ::isatty(STDERR_FILENO) != 0; }

// The terminal hands over a line once Enter ends it: until then the input is not ready to read.
bool enter_pressed_within(std::chrono::milliseconds time) {
  if (!input_is_terminal()) return false;
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  if (::poll(&keyboard, 1, static_cast<int>(time.count())) <= 0) return false;
  // Whatever was typed with it is no move of the game's.
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  return true;
}

}  // namespace cellbound
