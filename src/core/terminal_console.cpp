#include "core/terminal_console.hpp"

#include <string>

#include "core/errors.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cellbound {

TerminalConsole::TerminalConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
#endif
}

void TerminalConsole::print(std::string_view text) { out_ << text << '\n'; }

void TerminalConsole::write(std::string_view text) { out_ << text; }

void TerminalConsole::clear() { out_ << "\x1b[H\x1b[2J\x1b[3J"; }

void TerminalConsole::set_size() { out_ << "\x1b[8;40;110t"; }

std::string TerminalConsole::read_line() {
  out_.flush();
  std::string line;
  if (!std::getline(in_, line)) throw EndOfInput{};
  // A carriage return before the line feed belongs to the line break.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace cellbound
