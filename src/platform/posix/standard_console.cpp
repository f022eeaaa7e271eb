#include <unistd.h>

#include <csignal>
#include <iostream>

#include "core/terminal_console.hpp"
#include "platform/platform.hpp"

namespace cellbound {

Console& standard_console() {
  // Writing to a pipe whose reader has gone then fails instead of killing the game; the failed
  // write ends the game with status 0.
  std::signal(SIGPIPE, SIG_IGN);
  const Display display = isatty(STDOUT_FILENO) ? Display::Terminal : Display::Plain;
  const bool echoed = isatty(STDIN_FILENO) != 0;
  static TerminalConsole console(std::cin, std::cout, display, echoed);
  return console;
}

}  // namespace cellbound
