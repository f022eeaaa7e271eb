// Undo at the room screen, with the real program at a terminal as a player meets it, and piped
// as a script plays it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

// (A namespace of its own: the tests are compiled in batches, and their neighbours name some of
// the same landmarks of seed 1's game.)
namespace cellbound::undo_tests {
namespace {

namespace fs = std::filesystem;
using testing::count_of;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::seed_one_typed;
using testing::TerminalSession;
using testing::whole_file;

// Seed 1's moves to the Nursery's room screen, where Wilhelm waits at the West side, and what
// engages him (the West side, the giant's words, "y").
constexpr std::size_t moves_to_the_nursery = 179;
const std::string engage_wilhelm = "2\n\ny\n";
// To the Armory's room screen before its guard wakes, and again right after the hero has beaten
// it and levelled up.
constexpr std::size_t moves_to_the_armory = 99;
constexpr std::size_t moves_past_the_armory_guard = 117;
// To the Hunger's room screen, some eighty room screens into the game.
constexpr std::size_t moves_to_the_hunger = 448;

const std::string nothing_to_undo = "There is nothing to undo.";

// Each test has a state folder of its own ($XDG_STATE_HOME), where the kept game goes.
struct UndoAtATerminal : ::testing::Test {
  fs::path kept = fs::path(std::getenv("XDG_STATE_HOME")) / "cellbound" / "kept.sav";
  testing::WorkingDirectory here;

  // Waits for the room screen of `room` to wait for its command.
  static void expect_room_screen(TerminalSession& session, const std::string& room) {
    ASSERT_TRUE(session.wait_for("+" + room + "+"));
    ASSERT_TRUE(session.wait_for("Command: "));
  }
  // The number in what the last undo said ("(12 more to undo)"), -1 for "nothing more".
  static int more_to_undo(TerminalSession& session) {
    EXPECT_TRUE(session.wait_for(" to undo)."));
    const std::string& shown = session.shown();
    static const std::regex said(
        R"(Undone: back one room screen \((\d+|nothing) more to undo\)\.)");
    std::smatch match;
    const std::string last = shown.substr(shown.rfind("Undone: "));
    if (!std::regex_search(last, match, said)) return -2;
    return match[1] == "nothing" ? -1 : std::stoi(match[1]);
  }
};

// The room screen takes its letters in either case, and so it takes undo.
TEST_F(UndoAtATerminal, UndoInAnyCaseTakesBackOneStepAndThenThereIsNothingToUndo) {
  for (const std::string typed : {"undo", "UNDO", "Undo"}) {
    SCOPED_TRACE(typed);
    TerminalSession session({"--seed", "1"});
    session.type("Ann\n\n");
    expect_room_screen(session, "Cell");
    session.type(typed + "\n");
    ASSERT_TRUE(session.wait_for(nothing_to_undo));
    expect_room_screen(session, "Cell");
    session.type("1\nm\n");  // the north side, and back to the room screen
    ASSERT_TRUE(session.wait_for("(1) Explore north (current location)"));
    ASSERT_TRUE(session.wait_for("Command: "));
    session.type(typed + "\n");
    EXPECT_EQ(more_to_undo(session), -1);
    ASSERT_TRUE(session.wait_for("(4) Explore south (current location)"));
    ASSERT_TRUE(session.wait_for("Command: "));
    session.type(typed + "\n");
    ASSERT_TRUE(session.wait_for(nothing_to_undo));
    ASSERT_TRUE(session.wait_for("(4) Explore south (current location)"));
    ASSERT_TRUE(session.wait_for("Command: "));
    session.type("\x04");
    EXPECT_EQ(session.wait(), 0);
  }
}

TEST_F(UndoAtATerminal, FiftyUndosInARowEachGoBackOneRoomScreenAndTheGameIsKeptAsUndone) {
  TerminalSession session({"--seed", "1"});
  session.type(seed_one_typed(moves_to_the_hunger));
  expect_room_screen(session, "Hunger");
  const std::string kept_at_the_hunger = whole_file(kept);
  int expected = -2;
  for (int undone = 1; undone <= 50; ++undone) {
    SCOPED_TRACE(undone);
    session.type("undo\n");
    const int more = more_to_undo(session);
    if (undone == 1) {
      ASSERT_GE(more, 50);
    } else {
      EXPECT_EQ(more, expected);
    }
    expected = more - 1;
    ASSERT_TRUE(session.wait_for("Command: "));
  }
  // The game kept now is the one undone to, at its room screen.
  EXPECT_NE(whole_file(kept), kept_at_the_hunger);
  const std::string kept_undone = whole_file(kept);
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);
  TerminalSession again({"--continue"});
  ASSERT_TRUE(again.wait_for("Command: "));
  again.type("\x04");
  EXPECT_EQ(again.wait(), 0);
  EXPECT_EQ(whole_file(kept), kept_undone);
}

// Won or fled, a fight is one step: undo after it brings back the room screen before it began,
// which is the game kept again.
TEST_F(UndoAtATerminal, UndoAfterAFightGoesBackToBeforeTheFight) {
  struct Case {
    const char* fight;
    std::size_t moves_before;  // to the room screen before the fight
    std::string fight_keys;    // from there to the fight's end
    const char* end;           // what the fight's end shows
    const char* room;
  };
  const std::vector<Case> cases = {
      {"fled", moves_to_the_nursery, engage_wilhelm + "h\n\n\nf\n\n", "manage to escape",
       "Nursery"},
      {"won", moves_to_the_armory, seed_one_typed(moves_past_the_armory_guard, moves_to_the_armory),
       "Unknown Guard died. Ann is victorious!", "Armory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fight);
    // A new player's game each time: a game kept by the case before would be offered first.
    fs::remove(kept);
    TerminalSession session({"--seed", "1"});
    session.type(seed_one_typed(c.moves_before));
    expect_room_screen(session, c.room);
    const std::string before_the_fight = whole_file(kept);
    session.type(c.fight_keys);
    ASSERT_TRUE(session.wait_for(c.end));
    expect_room_screen(session, c.room);
    ASSERT_NE(whole_file(kept), before_the_fight);
    session.type("undo\n");
    ASSERT_TRUE(session.wait_for("Undone: "));
    expect_room_screen(session, c.room);
    EXPECT_EQ(whole_file(kept), before_the_fight);
    session.type("\x04");
    EXPECT_EQ(session.wait(), 0);
  }
}

// A script's game answers undo as every other word the room screen does not know.
TEST_F(UndoAtATerminal, PipedPlayAnswersUndoAsNoValidCommand) {
  const std::string typed = seed_one_typed(moves_to_the_nursery);
  const testing::Outcome plain = testing::run_game({"--seed", "1"}, typed);
  const testing::Outcome undone = testing::run_game({"--seed", "1"}, typed + "undo\n\nUNDO\n\n");
  EXPECT_EQ(undone.status, 0);
  ASSERT_EQ(undone.out.substr(0, plain.out.size()), plain.out);
  // Each is refused, and the same room screen follows, as for any word it does not know.
  const std::string room_screen = plain.out.substr(plain.out.rfind('\f') + 1);
  const std::string refused = "\f\fThat's not a valid command.\n>\f\f" + room_screen;
  EXPECT_EQ(undone.out.substr(plain.out.size()), refused + refused);
  EXPECT_THAT(undone.out, Not(HasSubstr("undo")));
  EXPECT_THAT(undone.out, Not(HasSubstr("Undone")));
}

// A recording is a player's game: replayed anywhere, into a pipe too, its undos undo, so that it
// plays the game that was played.
TEST_F(UndoAtATerminal, ARecordingWithUndosReplaysTheSameGameIntoAPipe) {
  const fs::path recording = here.path / "undone.rec";
  TerminalSession session({"--seed", "1", "--record", recording.string()});
  session.type(seed_one_typed(moves_to_the_armory));
  expect_room_screen(session, "Armory");
  for (int undone = 0; undone < 2; ++undone) {
    session.type("undo\n");
    ASSERT_TRUE(session.wait_for("Undone: "));
  }
  session.type("3\nm\n");
  ASSERT_TRUE(session.wait_for("(3) Explore east (current location)"));
  ASSERT_TRUE(session.wait_for("Command: "));
  const std::string kept_at_the_end = whole_file(kept);
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);

  const testing::Outcome replayed = testing::run_game({"--replay", recording.string()});
  EXPECT_EQ(replayed.status, 0);
  EXPECT_EQ(count_of(replayed.out, "\fUndone: back one room screen ("), 2U);
  // The same game at its end: saved from the replay, it is the game kept at the terminal.
  const testing::Outcome saved = testing::run_game({"--replay", recording.string()}, "o\ns\nend\n");
  EXPECT_EQ(whole_file(here.path / "Saved games" / "end.sav"), kept_at_the_end);
}

// A script's recording is replayed as the script played, at a terminal too: there `undo` was no
// command, and so it is none in the replay.
TEST_F(UndoAtATerminal, AScriptsRecordingReplaysWithoutUndoAtATerminal) {
  const fs::path recording = here.path / "script.rec";
  const testing::Outcome recorded =
      testing::run_game({"--seed", "1", "--record", recording.string()},
                        seed_one_typed(moves_to_the_armory) + "undo\n\n");
  ASSERT_EQ(recorded.status, 0);
  EXPECT_THAT(whole_file(recording).substr(0, whole_file(recording).find('\n')),
              Not(HasSubstr("undo")));

  TerminalSession session({"--replay", recording.string(), "--replay-pace", "0"});
  ASSERT_TRUE(session.wait_for("That's not a valid command."));
  expect_room_screen(session, "Armory");
  EXPECT_THAT(session.shown(), Not(HasSubstr("Undone")));
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);
}

}  // namespace
}  // namespace cellbound::undo_tests
