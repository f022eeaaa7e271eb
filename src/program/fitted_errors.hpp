#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "console/line_fitter.hpp"

namespace cellbound {

// The program's own lines on standard error (where the game is kept, a warning), fitted to the
// terminal's window as the game's lines are: a line is written whole once it ends, broken at its
// blanks where it is wider than the window, so that a command it names is never cut in two.
// Where the width is not known (no window), the lines go out as they are.
class FittedErrors final : public std::ostream {
 public:
  using Width = std::function<std::optional<int>()>;

  FittedErrors(std::ostream& errors, Width width);
  ~FittedErrors() override;
  FittedErrors(const FittedErrors&) = delete;
  FittedErrors& operator=(const FittedErrors&) = delete;

 private:
  class Buffer final : public std::streambuf {
   public:
    Buffer(std::ostream& errors, Width width) : errors_(errors), width_(std::move(width)) {}

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    void write_line();

    std::ostream& errors_;
    Width width_;
    std::string line_;  // what has come of the line being written
  };

  Buffer buffer_;
};

}  // namespace cellbound
