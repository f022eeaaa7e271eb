#pragma once

#include <fstream>
#include <string>
#include <string_view>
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

// A figure of this process's /proc/self/status, in kilobytes.
inline long status_kb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  }
  return 0;
}

// Resident memory of this process in kilobytes.
inline long resident_kb() { return status_kb("VmRSS:"); }

// The most resident memory since the last reset_peak_resident(), in kilobytes.
inline long peak_resident_kb() { return status_kb("VmHWM:"); }
inline void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace cellbound
