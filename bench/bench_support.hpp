#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/errors.hpp"

namespace cellbound {

// Feeds a cycle of commands and throws the output away, counting cleared screens.
class CyclingConsole final : public Console {
 public:
  CyclingConsole(std::vector<std::string> cycle, std::size_t commands)
      : cycle_(std::move(cycle)), lines_left_(commands) {}
  void print(std::string_view text) override { bytes_ += text.size() + 1; }
  void write(std::string_view text) override { bytes_ += text.size(); }
  void clear() override { ++screens_; }
  std::string read_line() override {
    if (lines_left_ == 0) throw EndOfInput{};
    --lines_left_;
    const std::string& line = cycle_[next_];
    next_ = (next_ + 1) % cycle_.size();
    return line;
  }
  std::size_t screens() const { return screens_; }
  void add_lines(std::size_t lines) { lines_left_ += lines; }

 private:
  std::vector<std::string> cycle_;
  std::size_t next_ = 0;
  std::size_t lines_left_;
  std::size_t screens_ = 0;
  std::size_t bytes_ = 0;
};

// Resident memory of this process in kilobytes.
inline long resident_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace cellbound
