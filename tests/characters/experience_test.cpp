/*
 * Checks how experience is earned and spent: what a winner gets for a loser, whether a change of
 * experience reaches a new level, and the screen that hands out attribute points. The first two
 * are plain function calls on creatures and numbers. The screen tests run a scripted session
 * instead: typed lines drive the game, the captured screens are compared by index, and the hero's
 * attributes are then read from that same game.
 */
#include "characters/experience.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/item.hpp"
#include "screens/characters/level_up.hpp"
#include "support/session.hpp"
#include "world/world.hpp"

namespace cellbound {
namespace {

Creature with_experience(Number experience) {
  return Creature("Being", "Unknown", 5, 5, 5, "", experience, "", "", 80, "");
}

// The cap's bonus comes on top of the level's cut: 225 against 200 gives 200 * 0.7 = 140, and with
// the cap 140 * 1.1 = 154.
struct Gain {
  Number winner, loser;
  bool xp_bonus;  // the winner wears a cap with +10 % experience
  Number expected;
};

TEST(ExpGainTest, WorkedValues) {
  const Gain gains[] = {
      {0, 75, false, 112.5},     // a stronger loser pays one and a half times its experience
      {75, 75, false, 67.5},     // level 1 takes 10 %
      {100, 75, false, 60.0},    // level 2 takes 20 %
      {225, 200, false, 140.0},  // level 3 takes 30 %
      {225, 200, true, 154.0},  {12800, 100, false, 20.0},  // the last level still takes only 80 %
  };
  World world;
  Item* cap = world.add_item<Helmet>("cap", 5, "Cap", 2, 20, "", 2, EffectMap{{"incr_xp", 0.1}},
                                     "+10 % XP gain");
  for (const Gain& gain : gains) {
    Creature winner = with_experience(gain.winner);
    if (gain.xp_bonus) winner.inventory[Head] = cap;
    const Creature loser = with_experience(gain.loser);
    const Number result = exp_gain(winner, loser);
    EXPECT_EQ(result, gain.expected) << gain.winner << " beats " << gain.loser;
    // The kind of number counts as well as its value: a whole result such as 60.0 must still be
    // real.
    EXPECT_TRUE(result.is_real()) << gain.winner << " beats " << gain.loser;
    EXPECT_EQ(loser.experience, gain.loser);  // nothing is taken from the loser
  }
}

// Reaching a threshold is enough, so 100 counts and 99.9 does not. Going from 0 to 250 passes two
// thresholds and still gives a single true. From 6400 on there is no higher level, so even 12800
// changes nothing.
TEST(CheckLevelUpTest, ComparesWholeLevels) {
  struct Case {
    Number before, after;
    bool up;
  };
  const Case cases[] = {
      {0, 112.5, true}, {0, 100, true},       {0, 99.9, false},     {100, 199.9, false},
      {0, 250, true},   {6400, 12800, false}, {3199.9, 3200, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_level_up(c.before, c.after), c.up) << c.before << " to " << c.after;
  }
}

struct LevelUpScreenTest : ::testing::Test {
  LevelUpScreenTest() {
    game.visited.setDiscovery(game.room());
    // A ring of strength: the screen shows base values, not what items add.
    testing::give(game, "Ring of Strength", Finger);
  }
  // Must stay above game: members are initialized in declaration order, and the reference binds to
  // a part of session.
  testing::Session session;
  Game& game = session.game;
};

// Each line spends one point, so screens 1 to 5 show the menu with 5 down to 1 points left and
// screen 6 is the room. Strength is chosen three times, 5 + 3 = 8, the other two once each.
TEST_F(LevelUpScreenTest, FivePointsSpreadOverTheAttributes) {
  session.play({"1", "1", "3", "2", "1"}, next::LevelUp{level_up_points});
  const auto& screens = session.screens();
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(screens[1],
            "Current attribute points:\n"
            "(1) Strength: \t\t5\n"
            "(2) Agility: \t\t5\n"
            "(3) Intelligence: \t5\n\n"
            "Points left to allocate: 5\n"
            "Choose attribute to allocate 1 point.\n"
            "Attribute: 1\n");
  EXPECT_THAT(screens[5], ::testing::StartsWith("Current attribute points:\n"
                                                "(1) Strength: \t\t7\n"
                                                "(2) Agility: \t\t6\n"
                                                "(3) Intelligence: \t6\n\n"
                                                "Points left to allocate: 1\n"));
  EXPECT_THAT(screens[6], ::testing::StartsWith("+Cell+\n"));
  EXPECT_EQ(game.hero().strength, 8);
  EXPECT_EQ(game.hero().agility, 6);
  EXPECT_EQ(game.hero().intelligence, 6);
  // Hitpoints stay; the maximum follows strength (and the ring's 2) at once.
  EXPECT_EQ(game.hero().hitpoints, Number(45));
  // Strength 8 and the ring's 2 give 20 + 5 * 10 = 70.
  EXPECT_EQ(game.hero().get_max_hp(), Number(70));
}

TEST_F(LevelUpScreenTest, AnyOtherLineIsRefusedAndUsesNoPoint) {
  for (const std::string line : {"4", " 1", "1 ", "", "01", "one", "S"}) {
    // Screens pile up over the plays; clearing them keeps the indexes below the same for every
    // line.
    session.console.forget_screens();
    // The empty second line answers the ">" pause after the refusal, which brings the menu back.
    session.play({line, ""}, next::LevelUp{3});
    const auto& screens = session.screens();
    ASSERT_EQ(screens.size(), 4u) << "'" << line << "'";
    EXPECT_EQ(screens[2], "That's not a correct attribute choice.\n>\n");
    EXPECT_THAT(screens[3], ::testing::HasSubstr("Points left to allocate: 3\n"));
  }
  EXPECT_EQ(game.hero().strength + game.hero().agility + game.hero().intelligence, 15);
}

}  // namespace
}  // namespace cellbound
