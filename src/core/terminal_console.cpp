#include "core/terminal_console.hpp"

#include <string>

#include "core/errors.hpp"

namespace cellbound {

TerminalConsole::TerminalConsole(std::istream& in, std::ostream& out, Display display,
                                 bool input_echoed)
    : in_(in), out_(out), display_(display), input_echoed_(input_echoed) {}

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
