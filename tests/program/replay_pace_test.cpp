// A replay watched at a terminal: at a pace a person can follow, until Enter lets the rest run at
// once; into a pipe, at once. The real program, at a pseudo-terminal.
#include "program/replay_pace.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "console/recording.hpp"
#include "support/program.hpp"
#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

namespace cellbound::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view pace_notice =
    "cellbound: replaying a line every 1 s; press Enter to see the rest at once.";
constexpr std::string_view hand_over = "cellbound: the recording ends here";

// A recording of the first `count` moves of the game that seed 1 wins, in the working folder.
void record_seed1_moves(std::size_t count) {
  std::ofstream recording("seed1.rec", std::ios::binary);
  recording << recording_header(1, false) << '\n';
  const std::vector<std::string> moves = seed_one_moves();
  for (std::size_t i = 0; i < count && i < moves.size(); ++i) recording << recording_line(moves[i]);
}

// Seed 1's moves to the Nursery's room screen: many screens, each shown for a second.
constexpr std::size_t moves_to_the_nursery = 179;

TEST(ReplayPaceTest, AtATerminalEachLineShowsForAMomentUntilEnterLetsTheRestRunAtOnce) {
  WorkingDirectory scratch;
  record_seed1_moves(moves_to_the_nursery);
  TerminalSession session({"--replay", "seed1.rec"});
  ASSERT_TRUE(session.wait_for("Your name:"));
  ASSERT_TRUE(session.wait_for("+Cell+"));
  // A few screens in, at a second each: the Nursery is minutes away.
  EXPECT_THAT(session.shown(), Not(HasSubstr("+Nursery+")));
  EXPECT_THAT(session.errors(), HasSubstr(pace_notice));
  EXPECT_THAT(session.errors(), Not(HasSubstr(hand_over)));
  session.type("\n");
  ASSERT_TRUE(session.wait_for("+Nursery+"));
  ASSERT_TRUE(session.wait_for("Command: "));
  ASSERT_TRUE(session.wait_for("Command: "));  // again below the word of the hand-over
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);
  EXPECT_THAT(session.errors(), HasSubstr(hand_over));
  // The Enter that skipped was no move: the keyboard's first line was the end of input.
  const std::string& shown = session.shown();
  EXPECT_THAT(shown.substr(shown.rfind("+Nursery+")), Not(HasSubstr("not a valid command")));
}

// How fast a replay runs where nobody watches it, or where the player asks for no pace.
struct InstantCase {
  const char* label;
  std::vector<std::string> arguments;
  bool at_a_terminal;  // else the output goes into a pipe, the input typed at a terminal
};

void PrintTo(const InstantCase& c, std::ostream* os) { *os << c.label; }

class InstantReplayTest : public ::testing::TestWithParam<InstantCase> {};

// With a pace of a minute a line, each of these would take hours.
TEST_P(InstantReplayTest, RunsAtOnceWithoutAWordOnThePace) {
  const InstantCase& c = GetParam();
  WorkingDirectory scratch;
  record_seed1_moves(moves_to_the_nursery);
  std::string errors;
  if (c.at_a_terminal) {
    TerminalSession session(c.arguments);
    ASSERT_TRUE(session.wait_for("+Nursery+"));
    session.type("\x04");
    EXPECT_EQ(session.wait(), 0);
    errors = session.errors();
  } else {
    const Outcome outcome = run_game(c.arguments, "", std::nullopt, Output::Pipe, Input::Keyboard);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.out, HasSubstr("+Nursery+"));
    errors = outcome.err;
  }
  EXPECT_THAT(errors, Not(HasSubstr("replaying a line")));
}

const InstantCase instant_cases[] = {
    {"NoPaceAtATerminal", {"--replay", "seed1.rec", "--replay-pace", "0"}, true},
    {"APaceIntoAPipe", {"--replay", "seed1.rec", "--replay-pace", "60"}, false},
    {"TheUsualPaceIntoAPipe", {"--replay", "seed1.rec"}, false},
};

INSTANTIATE_TEST_SUITE_P(Replays, InstantReplayTest, ::testing::ValuesIn(instant_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cellbound::testing
