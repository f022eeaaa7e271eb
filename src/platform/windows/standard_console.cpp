#include <windows.h>

#include <iostream>

#include "console/output_buffer.hpp"
#include "console/terminal_console.hpp"
#include "core/file_steps.hpp"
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

HANDLE output_handle() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The visible window of the console's screen buffer (not the buffer, which is taller).
std::optional<Console::WindowSize> console_window_size(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return std::nullopt;
  return Console::WindowSize{info.srWindow.Right - info.srWindow.Left + 1,
                             info.srWindow.Bottom - info.srWindow.Top + 1};
}

// A console is written in UTF-16.
ConsoleWriter& console_writer() {
  static ConsoleWriter writer(output_handle());
  return writer;
}

// A pipe or a file gets the UTF-8 bytes as they are, through the C runtime's descriptor, which
// ends lines in CR LF as Windows programs do.
WriteBuffer::Write output_write() {
  if (is_console(output_handle())) {
    console_writer();  // made first, so that it outlasts the stream
    return [](const char* data, std::size_t size) { return console_writer()(data, size); };
  }
  return [](const char* data, std::size_t size) {
    static FileSteps steps;
    return steps.write(1, data, size);
  };
}

WriteStream& output() {
  static WriteStream out(output_write());
  return out;
}

}  // namespace

std::ostream& standard_output() { return output().stream(); }

std::error_code finish_standard_output() {
  if (const std::error_code failure = output().finish()) return failure;
  if (is_console(output_handle()) && !console_writer().finish()) {
    return std::error_code(errno, std::generic_category());
  }
  return {};
}

Console& standard_console() {
  const HANDLE output = output_handle();
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const Display display = enable_ansi_escapes(output) ? Display::Terminal : Display::Plain;
  const bool echoed = is_console(input);
  // A console is read in UTF-16 too.
  static ConsoleInputBuffer console_input(input);
  static std::istream in(echoed ? &console_input : std::cin.rdbuf());
  static TerminalConsole console(in, standard_output(), display, echoed,
                                 [output] { return console_window_size(output); });
  return console;
}

}  // namespace cellbound
