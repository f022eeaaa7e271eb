// The questions a player at a terminal is asked about the kept game, with the real program: at
// the start, after a death, and when play goes on past a replayed recording.
#include "program/kept_game_questions.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/kept_game_terminal.hpp"
#include "support/program.hpp"
#include "support/terminal_session.hpp"

namespace cellbound {
namespace {

namespace fs = std::filesystem;
using testing::first_seed1_moves;
using ::testing::HasSubstr;
using testing::kept_in;
using testing::KeptGameAtATerminal;
using ::testing::Not;
using testing::TerminalSession;
using testing::whole_file;

// What an answer does: the kept game taken up, a new game begun, or the game ended with the
// kept game left as it was.
enum class Answered { TakenUp, NewGame, Ended };

struct AnswerCase {
  const char* label;
  std::string typed;
  Answered outcome;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }

const AnswerCase start_answers[] = {
    {"Yes", "y\n", Answered::TakenUp},  {"CapitalYes", "Y\n", Answered::TakenUp},
    {"Enter", "\n", Answered::TakenUp}, {"AnythingElseAsksAgain", "maybe\ny\n", Answered::TakenUp},
    {"No", "n\n", Answered::NewGame},   {"EndOfInput", "\x04", Answered::Ended},
};

struct StartQuestion : KeptGameAtATerminal, ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartQuestion, NamesTheKeptGameAndReplacesItOnlyAfterNo) {
  const AnswerCase& c = GetParam();
  keep_a_game_in(testing::moves_to_the_hallway, "Hallway");
  const std::string hallway = whole_file(kept);

  TerminalSession again({"--seed", "2"});
  ASSERT_TRUE(again.wait_for("A game is kept: Ann, level 1, in room Hallway. Take it up? (y/n)"));
  EXPECT_THAT(again.shown(), Not(HasSubstr("Your name:")));
  again.type(c.typed);
  if (c.typed.starts_with("maybe")) {
    ASSERT_TRUE(again.wait_for("Please answer y or n."));
  }
  switch (c.outcome) {
    case Answered::TakenUp:
      ASSERT_TRUE(again.wait_for("+Hallway+"));
      ASSERT_TRUE(again.wait_for("Command: "));
      EXPECT_EQ(whole_file(kept), hallway);
      again.type("\x04");
      EXPECT_EQ(again.wait(), 0);
      EXPECT_EQ(again.errors(), kept_in("Hallway"));
      EXPECT_THAT(again.shown(), Not(HasSubstr("Your name:")));
      break;
    case Answered::NewGame:
      ASSERT_TRUE(again.wait_for("Your name:"));
      EXPECT_EQ(whole_file(kept), hallway);
      stop_in_the_cell(again, "Bo");
      EXPECT_EQ(again.errors(), kept_in("Cell"));
      EXPECT_THAT(whole_file(kept), HasSubstr("\"Bo\""));
      break;
    case Answered::Ended:
      EXPECT_EQ(again.wait(), 0);
      EXPECT_EQ(again.errors(), kept_in("Hallway"));
      EXPECT_EQ(whole_file(kept), hallway);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(KeptGame, StartQuestion, ::testing::ValuesIn(start_answers),
                         [](const auto& info) { return std::string(info.param.label); });

const AnswerCase death_answers[] = {
    {"Yes", "y\n", Answered::TakenUp},
    {"Enter", "\n", Answered::TakenUp},
    {"No", "n\n", Answered::Ended},
    {"EndOfInput", "\x04", Answered::Ended},
};

struct DeathQuestion : KeptGameAtATerminal, ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DeathQuestion, TakesTheGameBackToBeforeTheFight) {
  const AnswerCase& c = GetParam();
  TerminalSession fatal({"--seed", "1"});
  play_to(fatal, testing::moves_to_the_nursery, "Nursery");
  const std::string before_the_fight = whole_file(kept);
  fatal.type(testing::engage_wilhelm + testing::lose_to_wilhelm);
  ASSERT_TRUE(fatal.wait_for("† You died †"));
  ASSERT_TRUE(fatal.wait_for("Press enter to quit the game."));
  ASSERT_TRUE(fatal.wait_for("Continue from before the fight? (y/n)"));
  fatal.type(c.typed);
  if (c.outcome == Answered::TakenUp) {
    ASSERT_TRUE(fatal.wait_for("+Nursery+"));
    ASSERT_TRUE(fatal.wait_for("Command: "));
    EXPECT_THAT(status_screen_of(fatal), HasSubstr("Current hitpoints: \t80 (Max: 80)"));
    ASSERT_TRUE(fatal.wait_for("+Nursery+"));
    // The giant again: the game plays on, and dies again as it did.
    fatal.type(testing::engage_wilhelm + testing::lose_to_wilhelm);
    ASSERT_TRUE(fatal.wait_for("Continue from before the fight? (y/n)"));
    fatal.type("n\n");
  }
  EXPECT_EQ(fatal.wait(), 0);
  EXPECT_EQ(fatal.errors(), testing::kept_before_the_fight_in_the_nursery);
  EXPECT_EQ(whole_file(kept), before_the_fight);
}

INSTANTIATE_TEST_SUITE_P(KeptGame, DeathQuestion, ::testing::ValuesIn(death_answers),
                         [](const auto& info) { return std::string(info.param.label); });

// Watching a recording keeps nothing; playing on past its end asks about the game kept before,
// and replaces it only after n.
const AnswerCase replay_answers[] = {
    {"Yes", "y\n", Answered::TakenUp},
    {"No", "n\n", Answered::NewGame},
    {"EndOfInput", "\x04", Answered::Ended},
};

// A game kept in the Cell by another hero, Bo; its bytes.
std::string keep_bo_in_the_cell() {
  TerminalSession first({"--seed", "3"});
  KeptGameAtATerminal::stop_in_the_cell(first, "Bo");
  return whole_file(fs::path(std::getenv("XDG_STATE_HOME")) / "cellbound" / "kept.sav");
}

struct ReplayQuestion : KeptGameAtATerminal, ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReplayQuestion, AReplayNeverReplacesTheKeptGameUnasked) {
  const AnswerCase& c = GetParam();
  const std::string recording = (here.path / "hallway.rec").string();
  ASSERT_EQ(testing::run_game({"--seed", "1", "--record", recording},
                              first_seed1_moves(testing::moves_to_the_hallway))
                .status,
            0);
  const std::string bo = keep_bo_in_the_cell();

  TerminalSession watching({"--replay", recording});
  ASSERT_TRUE(watching.wait_for("+Hallway+"));
  ASSERT_TRUE(watching.wait_for("A game is kept: Bo, level 1, in room Cell. Take it up? (y/n)"));
  EXPECT_EQ(whole_file(kept), bo);
  watching.type(c.typed);
  std::string room = "Cell";
  if (c.outcome == Answered::TakenUp) {
    ASSERT_TRUE(watching.wait_for("+Cell+"));
  } else if (c.outcome == Answered::NewGame) {
    room = "Hallway";
  }
  if (c.outcome != Answered::Ended) {
    ASSERT_TRUE(watching.wait_for("Command: "));
    watching.type("\x04");
  }
  EXPECT_EQ(watching.wait(), 0);
  EXPECT_EQ(watching.errors().substr(watching.errors().find("cellbound: your game")),
            kept_in(room));
  EXPECT_THAT(whole_file(kept), HasSubstr(room == "Hallway" ? "\"Ann\"" : "\"Bo\""));
}

INSTANTIATE_TEST_SUITE_P(KeptGame, ReplayQuestion, ::testing::ValuesIn(replay_answers),
                         [](const auto& info) { return std::string(info.param.label); });

// A recording replays a new game from its seed, so a recorded game cannot take the kept game up:
// it says so and leaves the kept game as it is, and its recording holds the moves alone.
TEST_F(KeptGameAtATerminal, ARecordedGameLeavesTheKeptGameAsItIs) {
  const std::string bo = keep_bo_in_the_cell();
  const std::string recording = (here.path / "ann.rec").string();
  TerminalSession recorded({"--seed", "1", "--record", recording});
  ASSERT_TRUE(recorded.wait_for(
      "A game is kept (Bo, level 1, in room Cell): a recorded game leaves it as it is.\r\n"
      "Your name:"));
  play_to(recorded, testing::moves_to_the_hallway, "Hallway");
  recorded.type("\x04");
  EXPECT_EQ(recorded.wait(), 0);
  EXPECT_EQ(recorded.errors(), kept_in("Cell"));
  EXPECT_EQ(whole_file(kept), bo);
  const testing::Outcome replayed = testing::run_game({"--replay", recording}, "");
  const testing::Outcome played =
      testing::run_game({"--seed", "1"}, first_seed1_moves(testing::moves_to_the_hallway));
  EXPECT_EQ(replayed.out, played.out);
}

}  // namespace
}  // namespace cellbound
