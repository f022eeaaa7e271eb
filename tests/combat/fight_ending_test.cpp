/*
 * Checks the steps that close a fight: writing the names into the fight's record, turning the
 * loser into a corpse whose belongings land on the ground, and paying the winner experience. Each
 * step is a separate function that changes the objects passed to it, so the tests look at the
 * creatures, items and ground list after the call as well as at the returned value.
 */
#include "combat/fight_ending.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "items/item.hpp"

namespace cellbound {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Creature ranked(std::string name, Number experience) {
  return Creature(std::move(name), "Unknown", 2, 2, 1, "", experience, "", "", 80, "");
}

TEST(FightEndingTest, TheRecordNamesTheWinnerAndTheLoser) {
  Creature hero = ranked("Ann", 0);
  Creature enemy = ranked("Brute", 75);
  FightInstance fight(&enemy, &hero, nullptr, 3);

  // The pair is winner first, then loser. The enemy wins here, so the names have to come from this
  // pair and not from the hero's place in the fight.
  record_victory(fight, {&enemy, &hero});

  EXPECT_EQ(fight.winner, "Brute");
  EXPECT_EQ(fight.looser, "Ann");
}

// The legs are filled before the right hand, yet the stone lands first: the order of the slots
// decides, not the order of filling. Dropped items go behind what already lies there, and the text
// and the loser keep their places.
TEST(FightEndingTest, TheLoserLeavesWhatItHeldInSlotOrderAndItsCorpse) {
  Key blanket("a blanket", 1, "Old blanket", 2, 10, "A blanket.", "");
  Key rock("a stone", 1, "Stone", 1, 10, "A stone.", "");
  Creature loser = ranked("Brute", 75);
  loser.inventory[Legs] = &blanket;
  loser.inventory[RHand] = &rock;
  SideList ground = {std::string("A text."), &loser};

  EXPECT_TRUE(lay_down(loser, ground));

  EXPECT_EQ(loser.status, Life::Dead);
  EXPECT_EQ(loser.description, "The corpse of Brute.");
  EXPECT_TRUE(std::all_of(loser.inventory.slots.begin(), loser.inventory.slots.end(), is_empty));
  EXPECT_THAT(ground, ElementsAre(Entry{std::string("A text.")}, Entry{&loser}, Entry{&rock},
                                  Entry{&blanket}));
  EXPECT_EQ(rock.description, "A stone. (dropped by Brute).");
  EXPECT_EQ(blanket.description, "A blanket. (dropped by Brute).");
}

// The false result means that nothing was dropped. The ground stays empty because lay_down does
// not add the loser itself; in the test above it was already on the list.
TEST(FightEndingTest, ALoserWithNothingDropsNothing) {
  Creature loser = ranked("Brute", 75);
  SideList ground;

  EXPECT_FALSE(lay_down(loser, ground));

  EXPECT_EQ(loser.status, Life::Dead);
  EXPECT_EQ(loser.description, "The corpse of Brute.");
  EXPECT_THAT(ground, IsEmpty());
}

TEST(FightEndingTest, TheMarkerOfATwoHandedWeaponGoesWithIt) {
  Weapon slicer("a sword", 1, "Slicer", 6, 10, "A sword.", 8, "Two-handed", "Melee", EffectMap{},
                "No additional effects");
  Creature loser = ranked("Ann", 0);
  loser.inventory[RHand] = &slicer;
  // The second hand holds a text, not an item. It has to be cleared with the weapon but must not
  // reach the ground as an entry of its own.
  loser.inventory[LHand] = std::string("(Slicer)");
  SideList ground;

  EXPECT_TRUE(lay_down(loser, ground));

  EXPECT_TRUE(is_empty(loser.inventory[LHand]));
  EXPECT_TRUE(is_empty(loser.inventory[RHand]));
  EXPECT_THAT(ground, ElementsAre(Entry{&slicer}));
}

struct Reward {
  const char* name;
  Number winner_experience;
  Number loser_experience;
  Number after;
  bool levels_up;
};

// Levels start at 100, 200, 400 experience.
const Reward rewards[] = {
    {"AStrongerLoserPaysMoreThanItIsWorth", 0, 75, 112.5, true},
    {"AWeakerLoserPaysLessAtHigherLevels", 150, 60, 198, false},
    {"ReachingTheNextLevelExactly", 150, 62.5, 200, true},
    {"CrossingALevel", 190, 20, 206, true},
    {"ALoserWorthNothing", 120, 0, 120, false},
};

class FightRewardTest : public ::testing::TestWithParam<Reward> {};

// The call both pays the winner and tells whether a level was reached. For 150 against 62.5, level
// 2 takes 20 %, which leaves 50 and makes exactly 200, so the winner levels up; 60 pays only 48
// and stops at 198.
TEST_P(FightRewardTest, TheWinnerGainsTheLosersWorth) {
  const Reward& reward_case = GetParam();
  Creature winner = ranked("Ann", reward_case.winner_experience);
  const Creature loser = ranked("Brute", reward_case.loser_experience);

  EXPECT_EQ(reward(winner, loser), reward_case.levels_up);

  // Keeps the experience from before the payment, so the gain can still be told from the new
  // total.
  EXPECT_EQ(winner.exp_before_fight, reward_case.winner_experience);
  EXPECT_EQ(winner.experience, reward_case.after);
}

INSTANTIATE_TEST_SUITE_P(Rewards, FightRewardTest, ::testing::ValuesIn(rewards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cellbound
