#pragma once

#include <string>
#include <string_view>

namespace cellbound {

// Everything the game shows or reads goes through a console.
class Console {
 public:
  virtual ~Console() = default;
  // The text and a line break.
  virtual void print(std::string_view text) = 0;
  // The text alone (prompts).
  virtual void write(std::string_view text) = 0;
  virtual void clear() = 0;
  // One line without its line break; throws EndOfInput when no line is left.
  virtual std::string read_line() = 0;

  // ">" and a line that is ignored.
  void pause() {
    write(">");
    read_line();
  }
  std::string prompt(std::string_view text) {
    write(text);
    return read_line();
  }
};

}  // namespace cellbound
