#include "console/terminal_console.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"

namespace cellbound {

TerminalConsole::TerminalConsole(std::istream& in, std::ostream& out, Display display,
                                 bool input_echoed, WindowSizeReader read_window_size)
    : in_(in),
      out_(out),
      display_(display),
      input_echoed_(input_echoed),
      read_window_size_(std::move(read_window_size)) {}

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
  if (display_ == Display::Terminal) {
    out_ << "\x1b[8;40;110t";
    // Sent now, so that a terminal that obeys has resized before its size is read next.
    out_.flush();
  }
  check_output();
}

std::optional<Console::WindowSize> TerminalConsole::window_size() const {
  if (display_ != Display::Terminal || !read_window_size_) return std::nullopt;
  const std::optional<WindowSize> size = read_window_size_();
  // A terminal that reports no size at all (zero columns) has none to go by.
  if (!size || size->columns <= 0 || size->lines <= 0) return std::nullopt;
  return size;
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
