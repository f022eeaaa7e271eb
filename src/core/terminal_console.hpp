#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "core/console.hpp"

namespace cellbound {

// How the console's output is shown.
enum class Display {
  Terminal,  // ANSI escapes clear the window and ask for its size
  Plain,     // a pipe or a file: no escape sequence at all, and a clear is a form feed
};

// The real console on a UTF-8 terminal, or plain text when the output is a pipe or a file.
// A closed output (a reader that has gone away) ends the game like the end of input.
class TerminalConsole final : public Console {
 public:
  // input_echoed: the input is a terminal that shows each typed line with its line break.
  TerminalConsole(std::istream& in, std::ostream& out, Display display, bool input_echoed);

  void print(std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  // Asks the terminal for 110 columns by 40 lines.
  void set_size() override;
  // The game is over: on a terminal, ends the last line so the shell's prompt starts on a line
  // of its own.
  void finish() override;

 private:
  void put(std::string_view text);
  // Throws EndOfInput once the output can no longer be written.
  void check_output() const;

  std::istream& in_;
  std::ostream& out_;
  Display display_;
  bool input_echoed_;
  bool at_line_start_ = true;
};

}  // namespace cellbound
