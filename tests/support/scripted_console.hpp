#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"

namespace cellbound::testing {

// A console fed from a list of lines that records everything shown. Each clear starts a new
// screen, so a test can read a session screen by screen.
class ScriptedConsole final : public Console {
 public:
  explicit ScriptedConsole(std::vector<std::string> lines = {})
      : input_(lines.begin(), lines.end()) {}

  void print(std::string_view text) override {
    screens_.back() += text;
    screens_.back() += '\n';
  }
  void write(std::string_view text) override { screens_.back() += text; }
  void clear() override { screens_.emplace_back(); }
  void set_size() override { ++size_requests_; }
  std::optional<WindowSize> window_size() const override { return window_; }
  std::string read_line() override {
    if (input_.empty()) throw EndOfInput{};
    std::string line = std::move(input_.front());
    input_.pop_front();
    // Echo the line as a terminal would, so the screens read like the session.
    screens_.back() += line;
    screens_.back() += '\n';
    return line;
  }

  void feed(std::string line) { input_.push_back(std::move(line)); }
  // Plays in a terminal window of this size from now on, as if the player had resized it.
  void resize(WindowSize window) { window_ = window; }
  std::size_t lines_left() const { return input_.size(); }

  // Everything shown since the start, split at each clear. The first entry holds what came
  // before the first clear.
  const std::vector<std::string>& screens() const { return screens_; }
  const std::string& last_screen() const { return screens_.back(); }
  // The whole output with a marker line at each clear.
  std::string transcript() const;
  void forget_screens() { screens_.assign(1, std::string()); }
  // How often the game asked for 110 columns by 40 lines.
  int size_requests() const { return size_requests_; }

 private:
  std::deque<std::string> input_;
  std::vector<std::string> screens_{std::string()};
  int size_requests_ = 0;
  std::optional<WindowSize> window_;  // none: output into a pipe or a file
};

// Draws given values in order; once they run out, a fallback value is drawn forever.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}, double fallback = 50.0)
      : draws_(draws.begin(), draws.end()), fallback_(fallback) {}
  double uniform(double a, double b) override {
    double value = fallback_;
    if (!draws_.empty()) {
      value = draws_.front();
      draws_.pop_front();
    }
    // Keep the draw inside the bounds asked for, as a real source would.
    if (value < a) value = a;
    if (value > b) value = b;
    return value;
  }
  void feed(double value) { draws_.push_back(value); }

 private:
  std::deque<double> draws_;
  double fallback_;
};

}  // namespace cellbound::testing
