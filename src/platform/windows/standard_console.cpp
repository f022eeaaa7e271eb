#include <windows.h>

#include <iostream>

#include "core/terminal_console.hpp"
#include "platform/platform.hpp"
#include "platform/windows/console_buffers.hpp"

namespace cellbound {

namespace {

// Switches a console window to ANSI escapes: true when it now takes them; false for a pipe or
// a file, and for an old console that cannot be switched.
bool enable_ansi_escapes(HANDLE output) {
  DWORD mode = 0;
  return GetConsoleMode(output, &mode) &&
         SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

Console& standard_console() {
  // A console is written and read in UTF-16; a pipe or a file gets the UTF-8 bytes as they are.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const Display display = enable_ansi_escapes(output) ? Display::Terminal : Display::Plain;
  const bool echoed = is_console(input);
  static ConsoleOutputBuffer console_output(output);
  static ConsoleInputBuffer console_input(input);
  static std::ostream out(is_console(output) ? &console_output : std::cout.rdbuf());
  static std::istream in(echoed ? &console_input : std::cin.rdbuf());
  static TerminalConsole console(in, out, display, echoed);
  return console;
}

}  // namespace cellbound
