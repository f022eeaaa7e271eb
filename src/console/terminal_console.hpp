#pragma once

#include <functional>
#include <istream>
#include <optional>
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
  // Reads the terminal window's size from the system: nothing when it cannot be read.
  using WindowSizeReader = std::function<std::optional<WindowSize>()>;

  // input_echoed: the input is a terminal that shows each typed line with its line break.
  // read_window_size: how this system tells the window's size.
  TerminalConsole(std::istream& in, std::ostream& out, Display display, bool input_echoed,
                  WindowSizeReader read_window_size = {});

  void print(std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  // Asks the terminal for 110 columns by 40 lines.
  void set_size() override;
  // On a terminal, its window's size as the system tells it now; never for a pipe or a file.
  std::optional<WindowSize> window_size() const override;
  // The game is over: on a terminal, ends the last line so the shell's prompt starts on a line
  // of its own.
  void finish() override;
  // Whether the input is a terminal that shows each typed line.
  bool input_echoed() const override { return input_echoed_; }

 private:
  void put(std::string_view text);
  // Throws EndOfInput once the output can no longer be written.
  void check_output() const;

  std::istream& in_;
  std::ostream& out_;
  Display display_;
  bool input_echoed_;
  WindowSizeReader read_window_size_;
  bool at_line_start_ = true;
};

}  // namespace cellbound
