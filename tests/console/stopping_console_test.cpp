#include "console/stopping_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program/play_game.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

// Once the session is to stop, the game reads no further line, however many are waiting, and
// ends as at the end of input: well, and finishing its console.
TEST(StoppingConsoleTest, TheGameEndsAtItsNextLineOnceStopped) {
  for (const std::size_t read_before : {0u, 1u, 4u}) {
    SCOPED_TRACE(read_before);
    testing::ScriptedConsole terminal({"Ann", "", "l", "", "s", "", "o", "q", "y"});
    std::size_t reads = 0;
    StoppingConsole console(terminal, [&] { return reads++ >= read_before; });
    testing::ScriptedRandom random;
    std::ostringstream errors;
    EXPECT_EQ(play_game(console, random, errors), 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(terminal.lines_left(), 9 - read_before);
  }
}

}  // namespace
}  // namespace cellbound
