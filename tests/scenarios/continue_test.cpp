// The kept game and `--continue`, with the real program at a terminal as a player meets them,
// and piped as a script runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program/kept_game.hpp"
#include "support/kept_game_terminal.hpp"
#include "support/mid_game.hpp"
#include "support/program.hpp"
#include "support/session.hpp"
#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

namespace cellbound {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using testing::first_seed1_moves;
using ::testing::HasSubstr;
using testing::kept_in;
using testing::KeptGameAtATerminal;
using testing::moves_to_the_nursery;
using ::testing::Not;
using ::testing::StartsWith;
using testing::TerminalSession;
using testing::whole_file;

const std::string kept_in_the_nursery = kept_in("Nursery");

TEST_F(KeptGameAtATerminal, AHangUpLosesNothingAndContinueTakesUpTheSameHeroInTheSameRoom) {
  std::string kept_bytes;
  std::string status_before;
  {
    TerminalSession first({"--seed", "1"});
    first.type(first_seed1_moves(moves_to_the_nursery));
    ASSERT_TRUE(first.wait_for("+Nursery+"));
    ASSERT_TRUE(first.wait_for("Command: "));
    status_before = status_screen_of(first);
    ASSERT_TRUE(first.wait_for("+Nursery+"));
    ASSERT_TRUE(first.wait_for("Command: "));
    kept_bytes = whole_file(kept);
    ASSERT_FALSE(kept_bytes.empty());
    first.hang_up();
    EXPECT_EQ(first.wait(), 129);
    EXPECT_EQ(first.errors(), kept_in_the_nursery);
  }
  EXPECT_EQ(whole_file(kept), kept_bytes);
  EXPECT_THAT(status_before, HasSubstr("Ann"));

  TerminalSession again({"--continue"});
  ASSERT_TRUE(again.wait_for("+Nursery+"));
  ASSERT_TRUE(again.wait_for("Command: "));
  EXPECT_THAT(again.shown(), Not(HasSubstr("Your name:")));
  EXPECT_EQ(status_screen_of(again), status_before);
  ASSERT_TRUE(again.wait_for("+Nursery+"));
  again.type("\x04");
  EXPECT_EQ(again.wait(), 0);
  EXPECT_EQ(again.errors(), kept_in_the_nursery);
  // Kept again at the same room screen: the very same game.
  EXPECT_EQ(whole_file(kept), kept_bytes);
}

// A shell between the window and the game may keep the hang-up signal to itself: the game still
// sees its terminal gone, and ends the same way.
TEST_F(KeptGameAtATerminal, AHangUpWithoutItsSignalEndsTheGameTheSameWay) {
  TerminalSession first({"--seed", "1"}, testing::HangUpSignal::ToNobody);
  first.type(first_seed1_moves(moves_to_the_nursery));
  ASSERT_TRUE(first.wait_for("+Nursery+"));
  ASSERT_TRUE(first.wait_for("Command: "));
  const std::string kept_bytes = whole_file(kept);
  first.hang_up();
  EXPECT_EQ(first.wait(), 129);
  EXPECT_EQ(first.errors(), kept_in_the_nursery);
  EXPECT_EQ(whole_file(kept), kept_bytes);
}

TEST_F(KeptGameAtATerminal, AfterDeathContinueGoesBackToTheRoomBeforeTheFight) {
  TerminalSession fatal({"--seed", "1"});
  fatal.type(first_seed1_moves(moves_to_the_nursery));
  ASSERT_TRUE(fatal.wait_for("+Nursery+"));
  ASSERT_TRUE(fatal.wait_for("Command: "));
  const std::string before_the_fight = whole_file(kept);
  fatal.type(testing::engage_wilhelm + testing::lose_to_wilhelm);
  ASSERT_TRUE(fatal.wait_for("You died"));
  ASSERT_TRUE(fatal.wait_for("Continue from before the fight? (y/n)"));
  fatal.type("n\n");
  EXPECT_EQ(fatal.wait(), 0);
  EXPECT_EQ(fatal.errors(), testing::kept_before_the_fight_in_the_nursery);
  EXPECT_EQ(whole_file(kept), before_the_fight);

  TerminalSession again({"--continue"});
  ASSERT_TRUE(again.wait_for("+Nursery+"));
  ASSERT_TRUE(again.wait_for("Command: "));
  const std::string status = status_screen_of(again);
  EXPECT_THAT(status, HasSubstr("Current hitpoints: \t80 (Max: 80)"));
  // Quitting from the options tells where the game is kept, as every end of a session does.
  ASSERT_TRUE(again.wait_for("+Nursery+"));
  again.type("o\nq\ny\n");
  EXPECT_EQ(again.wait(), 0);
  EXPECT_EQ(again.errors(), kept_in_the_nursery);
  EXPECT_EQ(whole_file(kept), before_the_fight);
}

TEST_F(KeptGameAtATerminal, ANewGameInsteadOfTheKeptOneRemovesItAtTheEnding) {
  {
    TerminalSession first({"--seed", "1"});
    stop_in_the_cell(first, "Ann");
    EXPECT_EQ(first.errors(), kept_in("Cell"));
  }
  ASSERT_TRUE(fs::exists(kept));

  TerminalSession winner({"--seed", "1"});
  ASSERT_TRUE(winner.wait_for("A game is kept: Ann, level 1, in room Cell. Take it up? (y/n)"));
  winner.type("n\n" + first_seed1_moves(10000));
  ASSERT_TRUE(winner.wait_for("You have completed the game. Congratulations!"));
  ASSERT_TRUE(winner.wait_for("(C) The cell"));
  EXPECT_FALSE(fs::exists(kept));
  winner.type("\x04");
  EXPECT_EQ(winner.wait(), 0);
  EXPECT_EQ(winner.errors(), "");
  EXPECT_FALSE(fs::exists(kept));

  // Nothing left to continue: one line, and a status that is not 0.
  TerminalSession again({"--continue"});
  EXPECT_EQ(again.wait(), 1);
  EXPECT_EQ(again.errors(),
            "cellbound: no game is kept to continue ('" + kept.string() + "' is not there)\n");
}

// Only a player at a terminal has a game kept: a script's game writes nothing, even with a kept
// game there to continue, and says nothing of it.
TEST_F(KeptGameAtATerminal, PipedPlayWritesNothing) {
  const fs::path state = kept.parent_path().parent_path();
  const fs::path home = std::getenv("HOME");
  const std::string moves = first_seed1_moves(moves_to_the_nursery);
  const testing::Outcome piped = testing::run_game({"--seed", "1"}, moves);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
  EXPECT_FALSE(fs::exists(state));
  EXPECT_TRUE(fs::is_empty(home));

  // A game kept at a terminal, then continued from a pipe.
  {
    TerminalSession first({"--seed", "1"});
    first.type(moves);
    ASSERT_TRUE(first.wait_for("+Nursery+"));
    ASSERT_TRUE(first.wait_for("Command: "));
    first.hang_up();
    first.wait();
  }
  const std::string kept_bytes = whole_file(kept);
  const auto kept_time = fs::last_write_time(kept);
  const testing::Outcome continued = testing::run_game({"--continue"}, "s\n\nl\n\n");
  EXPECT_EQ(continued.status, 0);
  EXPECT_EQ(continued.err, "");
  EXPECT_THAT(continued.out, StartsWith("\f+Nursery+\n"));
  EXPECT_EQ(whole_file(kept), kept_bytes);
  EXPECT_EQ(fs::last_write_time(kept), kept_time);
  // A new game from a pipe is not told of the kept game.
  const testing::Outcome fresh = testing::run_game({}, "Ann\n\n");
  EXPECT_THAT(fresh.out, StartsWith("\fYour name:\n>"));
  EXPECT_EQ(fresh.err, "");
  EXPECT_EQ(whole_file(kept), kept_bytes);
}

TEST_F(KeptGameAtATerminal, AKeptGameThatDoesNotLoadIsNotContinued) {
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << "{\"format\": \"cellbound-save\", \"version\": 1}";
  const testing::Outcome outcome = testing::run_game({"--continue"}, "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err,
              StartsWith("cellbound: the kept game '" + kept.string() + "' cannot be continued: "));
  EXPECT_THAT(outcome.err, EndsWith("\n"));
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
}

// Without a usable state folder nothing is kept, and nothing is said about it.
TEST_F(KeptGameAtATerminal, WithoutAStateFolderNothingIsKeptOrSaid) {
  const std::string home = std::getenv("HOME");
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", "relative/home", 1);
  TerminalSession session({"--seed", "1"});
  session.type("Ann\n\n");
  ASSERT_TRUE(session.wait_for("+Cell+"));
  ASSERT_TRUE(session.wait_for("Command: "));
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);
  EXPECT_EQ(session.errors(), "");
  EXPECT_TRUE(fs::is_empty(here.path));
  EXPECT_TRUE(fs::is_empty(home));
  const testing::Outcome outcome = testing::run_game({"--continue"}, "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "cellbound: no game is kept to continue: this system names no folder for it\n");
}

// A game kept in the middle of a fight (kept at the load of a save made there) is taken up in
// that fight; the session's end still says where it is kept.
TEST_F(KeptGameAtATerminal, AGameKeptInAFightIsToldAtTheEndOfItsSession) {
  testing::Session played{{"Ann", ""}};
  played.run();
  testing::make_mid_game(played.game);
  ASSERT_EQ(KeptGameFile(kept.parent_path()).keep(played.game), std::nullopt);
  TerminalSession again({"--continue"});
  ASSERT_TRUE(again.wait_for("+Nursery+"));
  ASSERT_TRUE(again.wait_for("Command: "));
  again.type("\x04");
  EXPECT_EQ(again.wait(), 0);
  EXPECT_EQ(again.errors(), kept_in_the_nursery);
}

// Two games at once, at two terminals: the first keeps its game for as long as it runs; the
// other says at its start and at its end that it keeps nothing, and neither its quitting nor its
// ending touches the first one's kept game.
struct TwoGamesCase {
  const char* label;
  std::string moves;  // what the other game plays
  std::string until;  // what it shows then
  std::string ends;   // what then ends it
};

void PrintTo(const TwoGamesCase& c, std::ostream* os) { *os << c.label; }

struct TwoGamesAtOnce : KeptGameAtATerminal, ::testing::WithParamInterface<TwoGamesCase> {};

const std::string kept_elsewhere =
    "The kept game belongs to a game being played elsewhere: this game will not be kept.";
const std::string not_kept =
    "cellbound: this game was not kept: the kept game belongs to a game being played "
    "elsewhere.\n";

TEST_P(TwoGamesAtOnce, TheGameThatStartedFirstKeepsItsGame) {
  const TwoGamesCase& c = GetParam();
  TerminalSession first({"--seed", "1"});
  play_to(first, testing::moves_to_the_hallway, "Hallway");
  const std::string hallway = whole_file(kept);
  {
    TerminalSession other({"--seed", "1"});
    ASSERT_TRUE(other.wait_for(kept_elsewhere + "\r\nYour name:"));
    other.type(c.moves);
    ASSERT_TRUE(other.wait_for(c.until));
    other.type(c.ends);
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(other.errors(), not_kept);
  }
  EXPECT_EQ(whole_file(kept), hallway);
  first.hang_up();
  EXPECT_EQ(first.wait(), 129);
  EXPECT_EQ(first.errors(), kept_in("Hallway"));
  const testing::Outcome continued = testing::run_game({"--continue"}, "");
  EXPECT_EQ(continued.status, 0);
  EXPECT_THAT(continued.out, StartsWith("\f+Hallway+\n"));
}

INSTANTIATE_TEST_SUITE_P(
    KeptGame, TwoGamesAtOnce,
    ::testing::Values(TwoGamesCase{"TheOtherQuitsInTheCell", "Ann\n\n", "Command: ", "o\nq\ny\n"},
                      TwoGamesCase{"TheOtherPlaysToTheEnding", first_seed1_moves(10000),
                                   "(C) The cell", "\x04"}),
    [](const auto& info) { return std::string(info.param.label); });

// While a game keeps its game, --continue refuses to take it up elsewhere, at a terminal or not.
TEST_F(KeptGameAtATerminal, ContinueRefusesAGameThatIsBeingPlayed) {
  TerminalSession first({"--seed", "1"});
  play_to(first, testing::moves_to_the_hallway, "Hallway");
  for (const testing::Input from : {testing::Input::File, testing::Input::Keyboard}) {
    const testing::Outcome refused =
        testing::run_game({"--continue"}, "", std::nullopt, testing::Output::Pipe, from);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "cellbound: the kept game belongs to a game being played elsewhere: end that game "
              "to continue it\n");
  }
  first.type("\x04");
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(first.errors(), kept_in("Hallway"));
}

}  // namespace
}  // namespace cellbound
