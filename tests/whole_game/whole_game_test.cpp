// Whole games from the name prompt to the ending, replayed from the moves a player typed: with
// the fights' draws fixed, every room, every lock and every being of the world on one path; with
// chance from seed 1, in the game and in the real program, screen for screen and byte for byte
// as a player sees them, saved games included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "core/area.hpp"
#include "core/room_codes.hpp"
#include "core/wrap.hpp"
#include "map/map_pictures.hpp"
#include "program/play.hpp"
#include "support/lines.hpp"
#include "support/program.hpp"
#include "support/session.hpp"
#include "support/working_directory.hpp"
#include "support/world_checks.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

// A file, byte for byte.
std::string contents_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file beside this one.
std::string file_here(std::string_view file_name) {
  return contents_of(fs::path(__FILE__).parent_path() / file_name);
}

// The typed lines of a moves file beside this one, its "#" lines left out.
std::vector<std::string> typed_moves(std::string_view file_name = "whole_game_moves.txt") {
  return moves_of(file_here(file_name));
}

// Where two texts part, with the lines around it from each: a readable report of a long text
// that changed.
std::string first_difference(const std::string& expected, const std::string& actual) {
  const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (e == expected.end() && a == actual.end()) return "no difference";
  const auto around = [](const std::string& text, std::size_t at) {
    const std::size_t from = at < 200 ? 0 : at - 200;
    return text.substr(from, std::min<std::size_t>(400, text.size() - from));
  };
  const auto at = static_cast<std::size_t>(e - expected.begin());
  return "they part at byte " + std::to_string(at) + "\n--- expected:\n" + around(expected, at) +
         "\n--- shown:\n" + around(actual, at);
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

// The same game played in a terminal window of a given size.
std::vector<std::string> screens_in(std::optional<Console::WindowSize> window) {
  Session session{typed_moves(), fight_draws};
  if (window) session.console.resize(*window);
  session.run();
  EXPECT_EQ(session.console.lines_left(), 0u);
  EXPECT_EQ(session.random.draws_left(), 0u);
  return session.screens();
}

TEST(WholeGameInAWindowTest, AWindowWideEnoughShowsEveryScreenAsAPipeDoes) {
  EXPECT_EQ(screens_in(Console::WindowSize{200, 60}), screens_in(std::nullopt));
}

TEST(WholeGameInAWindowTest, AtEightyByTwentyFourEveryRoomTextFitsAndNoWordIsLost) {
  const std::vector<std::string> piped = screens_in(std::nullopt);
  const std::vector<std::string> shown = screens_in(Console::WindowSize{80, 24});
  ASSERT_EQ(shown.size(), piped.size());
  // Only line breaks move; the name prompt alone has a line more.
  EXPECT_THAT(shown[1], ::testing::StartsWith("This game reads best at 110 columns by 40 lines; "
                                              "your terminal has 80 by 24.\nYour name:\n"));
  for (std::size_t i = 2; i < shown.size(); ++i) {
    EXPECT_EQ(words_of(shown[i]), words_of(piped[i])) << "screen " << i;
  }
  // Every room's text, the Wheel's as the ending, on screens of its own, within 79 columns.
  const auto world_as_built = build_world();
  for (int code = 1; code <= room::count; ++code) {
    const Area& room = world_as_built->room(code);
    const auto at = std::find(piped.begin(), piped.end(), std::string(room.text) + "\n>\n");
    ASSERT_NE(at, piped.end()) << room.name;
    for (const std::string& line : lines_of(shown[at - piped.begin()])) {
      EXPECT_LE(display_columns(line), 79) << room.name << ": " << line;
    }
  }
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

// A whole game from a file, as a player would play it: seed 1 and the moves that win with it.
TEST(WholeGameProgramTest, ASeededWholeGameFromAFileReachesTheEndingAndQuits) {
  const std::string moves = file_here("whole_game_seed1_moves.txt");
  ASSERT_FALSE(moves.empty());
  const Outcome outcome = run_game({"--seed", "1"}, moves);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::string ending = "\fYou have completed the game. Congratulations!\n>";
  const auto first = outcome.out.find(ending);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(outcome.out.find(ending, first + 1), std::string::npos);
  EXPECT_THAT(outcome.out, Not(HasSubstr("You died")));
  EXPECT_THAT(outcome.out, EndsWith("(C) The cell\n\nCommand: "));
}

// A fault is reported as a seed and moves: replayed, they give the same game, fights included,
// screen for screen. Another seed deals other blows on the same moves.
TEST(WholeGameProgramTest, TheSameSeedAndMovesPlayTheSameGameTwice) {
  const std::string moves = file_here("whole_game_seed1_moves.txt");
  const Outcome first = run_game({"--seed", "1"}, moves);
  const Outcome second = run_game({"--seed", "1"}, moves);
  ASSERT_THAT(first.out, HasSubstr("\u2694"));  // blows that hit
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.status, first.status);
  const Outcome other = run_game({"--seed", "2"}, moves);
  EXPECT_NE(other.out, first.out);
}

// What the program prints for seed 1 and its moves, into a pipe, is kept beside them: any change
// to a screen, however small, shows here first.
TEST(WholeGameProgramTest, ASeededWholeGamePrintsTheKeptScreensByteForByte) {
  const Outcome outcome = run_game({"--seed", "1"}, file_here("whole_game_seed1_moves.txt"));
  const std::string kept = file_here("whole_game_seed1_screens.txt");
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(outcome.out == kept) << first_difference(kept, outcome.out);
}

// Saving, saving over and loading in the middle of the seeded game: the screens and the saved
// games are the kept ones, byte for byte.
TEST(WholeGameProgramTest, SavingAndLoadingPrintsTheKeptScreensAndWritesTheKeptSaves) {
  WorkingDirectory directory;
  const Outcome outcome = run_game({"--seed", "1"}, file_here("save_and_load_seed1_moves.txt"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::string kept = file_here("save_and_load_seed1_screens.txt");
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(outcome.out == kept) << first_difference(kept, outcome.out);

  const fs::path saves = directory.path / "Saved games";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(saves)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // The game saved as "other" right after saving over "middle": the same game twice.
  ASSERT_THAT(names, ElementsAre("middle.sav", "other.sav"));
  const std::string kept_save = file_here("save_and_load_seed1.sav");
  for (const std::string& name : names) {
    const std::string saved = contents_of(saves / name);
    EXPECT_TRUE(saved == kept_save) << name << ": " << first_difference(kept_save, saved);
  }
}

}  // namespace
}  // namespace cellbound::testing
