#include "program/fitted_errors.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace cellbound {
namespace {

const std::string kept_line =
    "cellbound: your game is kept in room Cell; run './build/cellbound --continue' to take it "
    "up.\n";

// The program's lines on standard error are fitted only where there is a window to fit them to,
// and then broken at their blanks, never inside the command they name.
TEST(FittedErrorsTest, LinesAreBrokenAtTheirBlanksToTheWindow) {
  struct Case {
    const char* what;
    std::optional<int> width;
    std::string written;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"no window", std::nullopt, kept_line, kept_line},
      {"a wide window", 109, kept_line, kept_line},
      {"80 columns", 79, kept_line,
       "cellbound: your game is kept in room Cell; run './build/cellbound --continue'\n"
       "to take it up.\n"},
      {"40 columns", 39, kept_line,
       "cellbound: your game is kept in room\nCell; run './build/cellbound\n"
       "--continue' to take it up.\n"},
      {"two lines, each fitted alone", 20, "cellbound: one two\ncellbound: three four\n",
       "cellbound: one two\ncellbound: three\nfour\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream errors;
    {
      FittedErrors fitted(errors, [&c] { return c.width; });
      fitted << c.written << std::flush;
    }
    EXPECT_EQ(errors.str(), c.shown);
  }
}

// A flush in the middle of a line shows what has come of it, and the rest follows it.
TEST(FittedErrorsTest, AFlushInALineShowsItsStart) {
  std::ostringstream errors;
  FittedErrors fitted(errors, [] { return std::optional<int>(79); });
  fitted << "cellbound: " << std::flush;
  EXPECT_EQ(errors.str(), "cellbound: ");
  fitted << "the rest\n" << std::flush;
  EXPECT_EQ(errors.str(), "cellbound: the rest\n");
}

}  // namespace
}  // namespace cellbound
