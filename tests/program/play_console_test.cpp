// The real program at terminals of several sizes: every line it shows fits the window.
#include "program/play_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "console/recording.hpp"
#include "core/wrap.hpp"
#include "support/lines.hpp"
#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

namespace cellbound::testing {
namespace {

// The lines a terminal shows of what the program wrote: escape sequences taken out, each line
// without the carriage return that the terminal puts before its line feed.
std::vector<std::string> shown_lines(const std::string& shown) {
  static const std::regex escape("\x1b\\[[0-9;?]*[A-Za-z]");
  std::vector<std::string> lines = lines_of(std::regex_replace(shown, escape, "\n"));
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

class WholeGameAtATerminalTest : public ::testing::TestWithParam<TerminalWindow> {};

// The seeded game that wins, replayed at once from a recording of its moves: the replay shows each
// line where the player would have typed it, as the terminal shows typed lines, whereas lines
// typed ahead all at once would be shown together where they were typed.
TEST_P(WholeGameAtATerminalTest, NoLineIsWiderThanTheWindow) {
  const TerminalWindow window = GetParam();
  WorkingDirectory scratch;
  std::ofstream recording("seed1.rec", std::ios::binary);
  recording << recording_header(1, false) << '\n';
  for (const std::string& move : seed_one_moves()) recording << recording_line(move);
  recording.close();
  TerminalSession session({"--replay", "seed1.rec", "--replay-pace", "0"},
                          HangUpSignal::ToTheProgram, window);
  ASSERT_TRUE(session.wait_for("You have completed the game. Congratulations!"));
  EXPECT_EQ(session.wait(), 0);
  const std::string& shown = session.shown();

  const std::vector<std::string> lines = shown_lines(shown);
  for (const std::string& line : lines) {
    EXPECT_LE(display_columns(line), window.columns - 1) << line;
  }
  // Fights, the map and the room texts were all shown, fitted.
  EXPECT_THAT(shown, ::testing::HasSubstr("--Map of discovered areas--"));
  EXPECT_THAT(shown, ::testing::HasSubstr("remaining hitpoints"));
  EXPECT_THAT(shown, ::testing::HasSubstr("And then you take the next step."));
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeGameAtATerminalTest,
                         ::testing::Values(TerminalWindow{80, 24}, TerminalWindow{110, 40},
                                           TerminalWindow{60, 20}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.lines);
                         });

}  // namespace
}  // namespace cellbound::testing
