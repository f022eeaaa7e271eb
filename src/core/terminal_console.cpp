#include "core/terminal_console.hpp"

#include <cstdio>
#include <iostream>
#include <string>

#include "core/errors.hpp"

#ifdef _WIN32
#include <windows.h>

#include "core/windows_console.hpp"
#else
#include <unistd.h>
#include <csignal>
#endif

namespace cellbound {

namespace {

#ifdef _WIN32
// A console window that understands ANSI escapes once asked to; false for a pipe or a file, and
// for an old console that cannot be asked.
bool virtual_terminal_output(HANDLE output) {
  DWORD mode = 0;
  return GetConsoleMode(output, &mode) &&
         SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}
#endif

}  // namespace

TerminalConsole::TerminalConsole(std::istream& in, std::ostream& out, Display display,
                                 bool input_echoed)
    : in_(in), out_(out), display_(display), input_echoed_(input_echoed) {}

TerminalConsole TerminalConsole::standard() {
#ifdef _WIN32
  // A console is written and read in UTF-16; a pipe or a file gets the UTF-8 bytes as they are.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const Display display = virtual_terminal_output(output) ? Display::Terminal : Display::Plain;
  const bool echoed = is_console(input);
  if (is_console(output) || echoed) {
    static ConsoleOutputBuffer console_output(output);
    static ConsoleInputBuffer console_input(input);
    static std::ostream out(is_console(output) ? &console_output : std::cout.rdbuf());
    static std::istream in(echoed ? &console_input : std::cin.rdbuf());
    return TerminalConsole(in, out, display, echoed);
  }
#else
  // Writing to a pipe whose reader has gone then fails instead of killing the game; the failed
  // write ends the game with status 0.
  std::signal(SIGPIPE, SIG_IGN);
  const Display display = isatty(STDOUT_FILENO) ? Display::Terminal : Display::Plain;
  const bool echoed = isatty(STDIN_FILENO) != 0;
#endif
  return TerminalConsole(std::cin, std::cout, display, echoed);
}

void TerminalConsole::put(std::string_view text) {
  if (text.empty()) return;
  out_ << text;
  at_line_start_ = text.back() == '\n';
}

void TerminalConsole::check_output() const {
  if (!out_) throw EndOfInput{};
}

void TerminalConsole::print(std::string_view text) {
  put(text);
  put("\n");
  check_output();
}

void TerminalConsole::write(std::string_view text) {
  put(text);
  check_output();
}

void TerminalConsole::clear() {
  if (display_ == Display::Terminal) {
    // Home and erase the window; the scrollback stays, so earlier screens can be read again.
    out_ << "\x1b[H\x1b[2J";
  } else {
    // The plain-text page break: a transcript splits into screens at each form feed.
    out_ << '\f';
  }
  at_line_start_ = true;
  check_output();
}

void TerminalConsole::set_size() {
  if (display_ == Display::Terminal) out_ << "\x1b[8;40;110t";
  check_output();
}

std::string TerminalConsole::read_line() {
  out_.flush();
  check_output();
  std::streambuf& source = *in_.rdbuf();
  constexpr int end = std::char_traits<char>::eof();
  std::string line;
  bool cut = false;
  int c = source.sbumpc();
  if (c == end) {
    in_.setstate(std::ios::eofbit);
    throw EndOfInput{};
  }
  for (; c != end && c != '\n'; c = source.sbumpc()) {
    if (line.size() <= max_line_bytes) {
      line.push_back(static_cast<char>(c));
    } else {
      cut = true;  // the rest of the line is read and dropped
    }
  }
  // A carriage return before the line feed belongs to the line break.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  // A terminal shows the typed line and its line break; a file or a pipe shows nothing.
  if (input_echoed_) at_line_start_ = true;
  return line;
}

void TerminalConsole::finish() {
  if (display_ != Display::Terminal || at_line_start_ || !out_) return;
  out_ << '\n';
  out_.flush();
  at_line_start_ = true;
}

}  // namespace cellbound
