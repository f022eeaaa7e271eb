#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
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

// A game drew more numbers than its test gave: the test is wrong about the game, or the game
// about its rules. Thrown out of the screen loop, it fails the test.
struct OutOfDraws : std::logic_error {
  OutOfDraws() : std::logic_error("the game drew more numbers than the test gave it") {}
};

// Draws given values in order; one draw more fails the test.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}) : draws_(draws.begin(), draws.end()) {}
  double uniform(double a, double b) override {
    if (draws_.empty()) throw OutOfDraws{};
    const double value = draws_.front();
    draws_.pop_front();
    return std::clamp(value, a, b);  // inside the bounds asked for, as a real source keeps it
  }
  void feed(double value) { draws_.push_back(value); }
  std::size_t draws_left() const { return draws_.size(); }

 private:
  std::deque<double> draws_;
};

// The same value for every draw, as many as the play takes: for play that nobody scripts (random
// typing, fuzzing, benchmarks). With 50, no blow is critical or blocked and its spread is the
// highest.
class SteadyRandom final : public Random {
 public:
  explicit SteadyRandom(double value = 50.0) : value_(value) {}
  double uniform(double a, double b) override { return std::clamp(value_, a, b); }

 private:
  double value_;
};

}  // namespace cellbound::testing
