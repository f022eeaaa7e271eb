#pragma once

#include <istream>
#include <ostream>

#include "core/console.hpp"

namespace cellbound {

// The real console: ANSI escapes on a UTF-8 terminal.
class TerminalConsole final : public Console {
 public:
  TerminalConsole(std::istream& in, std::ostream& out);
  void print(std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  // Asks the terminal for 110 columns by 40 lines.
  void set_size();

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace cellbound
