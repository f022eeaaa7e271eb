#pragma once

// What the tests of the kept game at a terminal share: seed 1's moves to the rooms they wait in,
// the kept file and the lines the program ends with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

namespace cellbound::testing {

// The first `count` typed lines of the game that seed 1 wins, each with its line break.
inline std::string first_seed1_moves(std::size_t count) {
  const std::vector<std::string> moves = seed_one_moves();
  std::string typed;
  for (std::size_t i = 0; i < count && i < moves.size(); ++i) typed += moves[i] + "\n";
  return typed;
}

// Seed 1's moves to the Hallway's room screen, the first room after the Cell.
constexpr std::size_t moves_to_the_hallway = 15;
// Seed 1's moves to the Nursery's room screen, where Wilhelm waits at the West side.
constexpr std::size_t moves_to_the_nursery = 179;
// What then engages him: the West side, the giant's words, "y".
inline const std::string engage_wilhelm = "2\n\ny\n";
// Wilhelm wins the fourth round, with nothing drunk between; the last Enter answers "Press enter
// to quit the game."
inline const std::string lose_to_wilhelm = "h\n\n\nh\n\n\nh\n\n\nh\n\n\n\n\n\n";

// How the end line names the command that takes the game up: the program as the tests run it.
inline std::string kept_in(const std::string& room) {
  return "cellbound: your game is kept in room " + room +
         "; run '" CELLBOUND_BINARY " --continue' to take it up.\n";
}
inline const std::string kept_before_the_fight_in_the_nursery =
    "cellbound: your game is kept as it was in room Nursery, before the fight; run "
    "'" CELLBOUND_BINARY " --continue' to take it up.\n";

// Each test has a state folder of its own ($XDG_STATE_HOME); the kept game goes into it.
struct KeptGameAtATerminal : ::testing::Test {
  std::filesystem::path kept =
      std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "cellbound" / "kept.sav";
  WorkingDirectory here;  // for anything a game saves

  // Plays seed 1 at a terminal up to a room screen, waiting there.
  static void play_to(TerminalSession& session, std::size_t moves, const std::string& room) {
    session.type(first_seed1_moves(moves));
    ASSERT_TRUE(session.wait_for("+" + room + "+"));
    ASSERT_TRUE(session.wait_for("Command: "));
  }

  // Names the hero, reads the Cell's text and ends the input at the Cell's room screen.
  static void stop_in_the_cell(TerminalSession& session, const std::string& name) {
    session.type(name + "\n\n");
    ASSERT_TRUE(session.wait_for("+Cell+"));
    ASSERT_TRUE(session.wait_for("Command: "));
    session.type("\x04");
    EXPECT_EQ(session.wait(), 0);
  }

  // A game kept in the room by a session that then hangs up.
  void keep_a_game_in(std::size_t moves, const std::string& room) {
    TerminalSession first({"--seed", "1"});
    play_to(first, moves, room);
    first.hang_up();
    EXPECT_EQ(first.wait(), 129);
    ASSERT_EQ(first.errors(), kept_in(room));
  }

  // The status screen that the room screen's S shows, from the hero's name to its last line;
  // its pause answered.
  static std::string status_screen_of(TerminalSession& session) {
    session.type("s\n");
    EXPECT_TRUE(session.wait_for("Hero name:"));
    const std::size_t from = session.shown().rfind("Hero name:");
    EXPECT_TRUE(session.wait_for("XP to next level:"));
    EXPECT_TRUE(session.wait_for("-----------------------------------------------"));
    const std::string status = session.shown().substr(from, session.shown().rfind("XP to") - from);
    session.type("\n");
    return status;
  }
};

}  // namespace cellbound::testing
