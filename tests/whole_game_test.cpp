// A whole game from the name prompt to the ending, replayed from the moves a player typed, with
// the fights' draws fixed: every room, every lock and every being of the world on one path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "core/area.hpp"
#include "core/room_codes.hpp"
#include "map/map_pictures.hpp"
#include "play.hpp"
#include "support/session.hpp"
#include "support/world_checks.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The typed lines of a moves file beside this one, its "#" lines left out.
std::vector<std::string> typed_moves(std::string_view file_name = "whole_game_moves.txt") {
  const auto path = std::filesystem::path(__FILE__).parent_path() / file_name;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<std::string> moves;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('#')) moves.push_back(line);
  }
  return moves;
}

// The three draws of a blow: critical roll, spread, block roll.
using Blow = std::vector<double>;
const Blow plain{50, 50, 50};       // no critical, the highest spread, not blocked
const Blow landed{100, 0.95, 100};  // no critical, the lowest spread, not blocked
const Blow critical{0, 1.05, 100};  // a critical at the highest spread
const Blow blocked{100, 0.95, 0};   // blocked, whoever strikes

std::vector<double> draws_of(std::initializer_list<Blow> blows) {
  std::vector<double> draws;
  for (const Blow& blow : blows) draws.insert(draws.end(), blow.begin(), blow.end());
  return draws;
}

// The blows of the seven fights in the order they are struck.
const std::vector<double> fight_draws = draws_of({
    plain,    plain,    plain,    plain,    plain,
    plain,  // the guard in the Armory strikes first
    landed,   critical, blocked,  critical, blocked,
    critical,                                       // Wilhelm strikes first
    critical, landed,   critical,                   // Ann strikes Elfride first
    blocked,  critical,                             // the slave by the north door
    blocked,  critical,                             // the slave in the west
    blocked,  plain,    plain,    plain,    plain,  // Ann strikes the slave in the east first
    landed,   critical, blocked,  critical,         // Sigfried, after a potion mid-fight
});

struct WholeGameTest : ::testing::Test {
  void SetUp() override {
    session.run();
    screens = session.screens();
  }

  Session session{typed_moves(), fight_draws};
  Game& game = session.game;
  std::vector<std::string> screens;
};

TEST_F(WholeGameTest, ReachesTheEndingTwiceAndQuitsWithEveryMoveAndDrawUsed) {
  EXPECT_EQ(session.console.lines_left(), 0u);
  EXPECT_EQ(session.random.draws_left(), 0u);
  const std::string question =
      "Do you want to quit the game or go back to the cell?\n\n(Q) Quit\n(C) The cell\n"
      "\nCommand: ";
  EXPECT_EQ(std::count(screens.begin(), screens.end(),
                       "You have completed the game. Congratulations!\n>\n"),
            2);
  EXPECT_THAT(screens, Contains(question + "c\n"));
  EXPECT_EQ(screens.back(), question + "q\n");
}

TEST_F(WholeGameTest, ShowsThePoemTheNotebookTheHintsAndTheMapOfTheCellsSection) {
  EXPECT_THAT(screens, Contains(HasSubstr(std::string(texts::beetle_poem))));
  for (int page = 1; page <= 5; ++page) {
    const std::string heading = "---- Wilhelms notebook ----\nPage " + std::to_string(page) + ":";
    EXPECT_THAT(screens, Contains(HasSubstr(heading))) << "page " << page;
  }
  EXPECT_THAT(screens,
              Contains("----Hints----\n"
                       "Cell: Can you find something with which to break the lock?\n"
                       "Hallway: The mural holds the truth.\n"
                       "Mechanum: Perhaps an old inmate is trying to tell you something...\n"
                       "Wilhelms quarters: How well do you know your alphabet?\n"
                       "Riddle: In the middle of the pyramide is the center of the problem. But "
                       "something hidden is also increasing.\n>\n"));
  const auto picture = map_picture(1, game.visited.r);
  ASSERT_TRUE(picture.has_value());
  EXPECT_THAT(screens, Contains(HasSubstr("--Map of discovered areas--\n" + *picture + "\n>\n")));
}

TEST_F(WholeGameTest, ShowsEveryRoomButTheWheel) {
  for (int code = room::cell; code <= room::count; ++code) {
    const Area& room = game.world->room(code);
    const bool wheel = code == room::count;
    EXPECT_EQ(game.visited.r[code - 1], !wheel) << room.name;
    if (!wheel) {
      EXPECT_THAT(screens, Contains(HasSubstr("+" + room.name + "+"))) << room.name;
    }
  }
}

TEST_F(WholeGameTest, AnnWinsEveryFightAndEveryBeingLiesDead) {
  ASSERT_EQ(game.state.fights_dict.size(), 7u);
  for (const auto& [serial, fight] : game.state.fights_dict) {
    EXPECT_EQ(fight->winner, "Ann") << "fight " << serial;
  }
  EXPECT_EQ(game.state.active_fight, nullptr);
  for (const auto& being : game.world->beings) {
    EXPECT_EQ(being->alive(), being.get() == &game.hero()) << being->name;
  }
  EXPECT_THAT(screens, Contains(HasSubstr("Fight serialnumber: 6\nWinner: Ann\nLooser: Sigfried")));
  EXPECT_THAT(screens, Contains(HasSubstr("Your HP is now 74.0 (of 100).")));
}

TEST_F(WholeGameTest, EndsWithTheHeroEquippedAndTheWorldConsistent) {
  Creature& ann = game.hero();
  EXPECT_EQ(ann.name, "Ann");
  EXPECT_EQ(ann.level(), 5);
  EXPECT_EQ(item_in(ann.inventory[RHand])->name, "Morning star");
  EXPECT_EQ(item_in(ann.inventory[Torso])->name, "Rusty breastplate of the Desmodus");
  EXPECT_EQ(item_in(ann.inventory[Neck])->name, "Amulet of Precision");
  EXPECT_EQ(item_in(ann.inventory[Carry1]), nullptr);  // the potion drunk against Sigfried
  EXPECT_EQ(game.state.active_room, &game.world->room(room::cell));
  EXPECT_THAT(game.state.spent_shrines, ::testing::SizeIs(2));
  EXPECT_THAT(broken_invariants(game), IsEmpty());
}

// The same way out with chance from seed 1, as `cellbound --seed 1` plays it: the fights go as
// that seed decides, so the moves drink potions mid-fight and fetch well water between fights.
TEST(WholeSeededGameTest, SeedOneReachesTheEndingWithTheHeroAlive) {
  ScriptedConsole console(typed_moves("whole_game_seed1_moves.txt"));
  SeededRandom random(1);
  Game game(console, random, build_world());
  run(game);
  EXPECT_EQ(console.lines_left(), 0u);
  EXPECT_TRUE(game.hero().alive());
  EXPECT_EQ(std::count(console.screens().begin(), console.screens().end(),
                       "You have completed the game. Congratulations!\n>\n"),
            2);
  EXPECT_THAT(console.screens().back(), HasSubstr("(C) The cell\n\nCommand: q\n"));
}

}  // namespace
}  // namespace cellbound::testing
