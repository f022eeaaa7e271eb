#pragma once

#include <cstddef>
#include <string>

#include "console/forwarding_console.hpp"

namespace cellbound {

// Counts the lines read through it, and passes everything on: stacked on the real console, the
// lines the player typed (a replay's lines come from above it).
class LineCountingConsole final : public ForwardingConsole {
 public:
  using ForwardingConsole::ForwardingConsole;

  std::string read_line() override {
    std::string line = inner().read_line();
    ++lines_;
    return line;
  }

  std::size_t lines_read() const { return lines_; }

 private:
  std::size_t lines_ = 0;
};

}  // namespace cellbound
