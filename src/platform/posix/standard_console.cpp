#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "console/output_buffer.hpp"
#include "console/terminal_console.hpp"
#include "platform/platform.hpp"

namespace cellbound {

namespace {

WriteStream& output() {
  // Writing to a pipe whose reader has gone then fails with EPIPE instead of killing the
  // program; the failed write ends the game, and the program ends quietly.
  static const bool signal_ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)signal_ignored;
  static WriteStream out(
      [](const char* data, std::size_t size) { return ::write(STDOUT_FILENO, data, size); });
  return out;
}

std::optional<Console::WindowSize> terminal_window_size() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return std::nullopt;
  return Console::WindowSize{size.ws_col, size.ws_row};
}

}  // namespace

std::ostream& standard_output() { return output().stream(); }

std::error_code finish_standard_output() { return output().finish(); }

Console& standard_console() {
  const Display display = isatty(STDOUT_FILENO) ? Display::Terminal : Display::Plain;
  const bool echoed = isatty(STDIN_FILENO) != 0;
  static TerminalConsole console(std::cin, standard_output(), display, echoed,
                                 terminal_window_size);
  return console;
}

}  // namespace cellbound
