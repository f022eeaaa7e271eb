#include "core/terminal_console.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/errors.hpp"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#include <csignal>
#endif

namespace cellbound {

namespace {

#ifdef _WIN32
// The code pages the console had before the game, given back when the game ends: they belong to
// the console window, which outlives the game.
UINT original_output_code_page = 0;
UINT original_input_code_page = 0;

void restore_code_pages() {
  if (original_output_code_page != 0) SetConsoleOutputCP(original_output_code_page);
  if (original_input_code_page != 0) SetConsoleCP(original_input_code_page);
}

// A console window that understands ANSI escapes once asked to; false for a pipe or a file, and
// for an old console that cannot be asked. A console shows the game's UTF-8 text (the symbols
// of fights and rooms) and reads typed names as UTF-8.
bool virtual_terminal_output() {
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return false;
  original_output_code_page = GetConsoleOutputCP();
  original_input_code_page = GetConsoleCP();
  std::atexit(restore_code_pages);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  // The C runtime writes an unbuffered console a byte sequence at a time; buffered, a screen
  // goes out in whole lines and no UTF-8 sequence is split between two writes.
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool console_input() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}
#endif

}  // namespace

TerminalConsole::TerminalConsole(std::istream& in, std::ostream& out, Display display,
                                 bool input_echoed)
    : in_(in), out_(out), display_(display), input_echoed_(input_echoed) {}

TerminalConsole TerminalConsole::standard() {
#ifdef _WIN32
  const Display display = virtual_terminal_output() ? Display::Terminal : Display::Plain;
  const bool echoed = console_input();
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
