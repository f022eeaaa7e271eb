// The hero at a glance, as the game tells a console that shows it beside the text (the page's
// strip): at every line the game waits for, pauses in the middle of a fight included, from the
// game itself, through whatever consoles are stacked for the session.
#include "program/hero_glance_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen_reader_console.hpp"
#include "core/random.hpp"
#include "program/play_game.hpp"
#include "support/scripted_console.hpp"
#include "support/test_files.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;

// What the console was told of the hero, with the end of the screen it was told at.
struct Told {
  std::string name;
  std::string hitpoints;
  std::string maximum;
  std::int64_t level;
  std::string room;
  std::string screen;
};

// A scripted console that keeps each glance it is told, beside what it shows.
class GlancedConsole final : public Console {
 public:
  explicit GlancedConsole(std::vector<std::string> lines) : script_(std::move(lines)) {}

  void print(std::string_view text) override { script_.print(text); }
  void write(std::string_view text) override { script_.write(text); }
  void clear() override { script_.clear(); }
  std::string read_line() override { return script_.read_line(); }
  void show_hero(const HeroGlance& glance) override {
    told.push_back({std::string(glance.name), glance.hitpoints, glance.maximum, glance.level,
                    std::string(glance.room), script_.last_screen()});
  }

  testing::ScriptedConsole script_;
  std::vector<Told> told;
};

std::vector<std::string> first_moves(std::size_t count) {
  std::vector<std::string> moves = testing::seed_one_moves();
  moves.resize(count);
  return moves;
}

// How many lines the game read: one glance before each, and none after the input ran out.
std::size_t lines_read(const GlancedConsole& console, std::size_t typed) {
  return typed - console.script_.lines_left();
}

TEST(HeroGlanceTest, EachLineTheGameWaitsForIsPrecededByTheHeroAsTheGameHasHim) {
  GlancedConsole console(first_moves(3));
  SeededRandom random(1);
  std::ostringstream errors;
  ASSERT_EQ(play_game(console, random, errors, GameStart{}), 0) << errors.str();
  // The name prompt, the Cell's text, the Cell's room screen, and the one line that was not
  // there to read.
  ASSERT_EQ(console.told.size(), lines_read(console, 3) + 1);
  EXPECT_THAT(console.told[0].screen, HasSubstr("Your name:\n>"));
  const Told& at_room = console.told[2];
  EXPECT_EQ(at_room.name, "Ann");
  EXPECT_EQ(at_room.room, "Cell");
  EXPECT_EQ(at_room.level, 1);
  EXPECT_EQ(at_room.hitpoints, at_room.maximum);
  EXPECT_THAT(at_room.screen, HasSubstr("+Cell+"));
}

// In a fight the strip follows every blow: at each pause after "(Ann's remaining hitpoints: X)",
// the glance tells X, as the status sheet rounds it.
TEST(HeroGlanceTest, AtEachPauseOfAFightTheHitpointsAreThoseTheBlowLeft) {
  const std::vector<std::string> moves = testing::seed_one_moves();
  GlancedConsole console(moves);
  SeededRandom random(1);
  std::ostringstream errors;
  ASSERT_EQ(play_game(console, random, errors, GameStart{}), 0) << errors.str();
  // The glance comes before the pause's ">".
  const std::regex blow(R"(\(Ann's remaining hitpoints: (-?[0-9.]+)\) $)");
  int blows = 0;
  for (const Told& told : console.told) {
    std::smatch taken;
    if (!std::regex_search(told.screen, taken, blow)) continue;
    ++blows;
    EXPECT_EQ(told.hitpoints, taken[1].str()) << told.screen;
    EXPECT_EQ(told.name, "Ann");
  }
  EXPECT_GT(blows, 10);
}

// Told for a screen reader, the session's consoles pass the glance on as it is.
TEST(HeroGlanceTest, StackedConsolesPassTheGlanceOnToTheRealOne) {
  GlancedConsole real(first_moves(3));
  ScreenReaderConsole told_aloud(real, false);
  SeededRandom random(1);
  std::ostringstream errors;
  ASSERT_EQ(play_game(told_aloud, random, errors, GameStart{}), 0) << errors.str();
  ASSERT_EQ(real.told.size(), 4u);
  EXPECT_EQ(real.told[2].name, "Ann");
  EXPECT_EQ(real.told[2].room, "Cell");
}

}  // namespace
}  // namespace cellbound
