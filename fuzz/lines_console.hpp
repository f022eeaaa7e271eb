#pragma once

// A console for the fuzz targets: it reads the fuzzer's bytes as typed lines, up to a most, and
// throws the output away.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "core/console.hpp"
#include "core/errors.hpp"

namespace cellbound::fuzzing {

class LinesConsole final : public Console {
 public:
  LinesConsole(std::string_view typed, std::size_t most_lines) {
    std::size_t start = 0;
    while (start <= typed.size() && lines_.size() < most_lines) {
      const std::size_t end = std::min(typed.find('\n', start), typed.size());
      lines_.emplace_back(typed.substr(start, end - start));
      start = end + 1;
    }
  }
  void print(std::string_view) override {}
  void write(std::string_view) override {}
  void clear() override {}
  std::string read_line() override {
    if (lines_.empty()) throw EndOfInput{};
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }
  // A line typed before all the others.
  void type_first(std::string line) { lines_.push_front(std::move(line)); }
  std::size_t lines_left() const { return lines_.size(); }

 private:
  std::deque<std::string> lines_;
};

}  // namespace cellbound::fuzzing
