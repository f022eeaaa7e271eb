/*
 * Checks what one blow does, given the three random draws behind it: critical roll, spread and
 * block roll. A table feeds fixed draws to a recording source, and each row is played against a
 * defender wearing the armor and shield it asks for. The result and the bounds of the draws are
 * then compared. A last test makes sure that working out a blow leaves both fighters as they were.
 */
#include "combat/hit_attempt.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "items/item.hpp"
#include "support/scripted_console.hpp"
#include "world/world.hpp"

namespace cellbound {
namespace {

// Records the bounds of every draw it is asked for.
class RecordingRandom final : public Random {
 public:
  explicit RecordingRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
  double uniform(double a, double b) override {
    bounds.emplace_back(a, b);
    // The bounds were added just before, so the first call reads draw 0. A fourth call would make
    // at() throw and fail the test.
    return draws_.at(bounds.size() - 1);
  }
  std::vector<std::pair<double, double>> bounds;

 private:
  std::vector<double> draws_;
};

Creature being(std::int64_t strength, std::int64_t agility) {
  return Creature("Being", "Unknown", strength, agility, 5, "", 0, "", "", 80, "");
}

struct Blow {
  const char* name;
  // Given in the order in which they are drawn.
  double crit_roll, spread, block_roll;
  Number armor;         // the defender's, from one worn breastplate
  Number block_chance;  // the defender's, from one shield in a hand
  // Rounded once, at the end: with 0.5 armor, 10 × 1.03 × 0.995 = 10.2485 gives 10.2, while
  // ignoring the half point would give 10.3.
  Number expected;
};

// The attacker has damage 10 (strength 5, agility 5) and a critical chance of 2.5 %.
const Blow blows[] = {
    {"PlainBlowWithoutArmor", 100, 1.0, 100, 0, 0, 10.0},
    {"LowestSpread", 100, 0.95, 100, 0, 0, 9.5},
    {"HighestSpread", 100, 1.05, 100, 0, 0, 10.5},
    {"CriticalBelowTheChance", 2.4, 1.0, 100, 0, 0, 20.0},
    {"CriticalWithHighestSpread", 0, 1.05, 100, 0, 0, 21.0},
    {"NoCriticalAtExactlyTheChance", 2.5, 1.0, 100, 0, 0, 10.0},
    {"ArmorTakesItsPercentage", 100, 1.0, 100, 45, 0, 5.5},
    {"HalfAPointOfArmorCounts", 100, 1.03, 100, 0.5, 0, 10.2},
    {"FullArmorLeavesNothing", 0, 1.05, 100, 100, 0, 0.0},
    {"BlockedAtExactlyTheChance", 100, 1.0, 25, 0, 25, 0.0},
    {"CriticalBlowBlockedToo", 0, 1.0, 10, 0, 25, 0.0},
    {"NotBlockedAboveTheChance", 100, 1.0, 25.1, 0, 25, 10.0},
    {"NoShieldBlocksOnlyAZeroRoll", 100, 1.0, 0, 0, 0, 0.0},
    {"RoundedToOneDecimal", 100, 0.987654, 100, 0, 0, 9.9},
};

class HitResultTest : public ::testing::TestWithParam<Blow> {};

TEST_P(HitResultTest, WorksOutTheBlowFromThreeDraws) {
  const Blow& blow = GetParam();
  // Declared before the fighters, so the items it holds outlive the inventory that points to them.
  World world;
  Creature attacker = being(5, 5);
  Creature defender = being(5, 5);
  // At zero nothing is worn, so these rows also cover empty slots.
  if (blow.armor > Number(0)) {
    defender.inventory[Torso] = world.add_item<Armor>("armor", 1, "Plate", 5, 10, "", blow.armor,
                                                      EffectMap{}, "No additional effects");
  }
  if (blow.block_chance > Number(0)) {
    defender.inventory[LHand] =
        world.add_item<Shield>("a shield", 1, "Shield", 3, 10, "", 5, blow.block_chance,
                               "One-handed", EffectMap{}, "No additional effects");
  }
  RecordingRandom random({blow.crit_roll, blow.spread, blow.block_roll});

  const Number result = HitAttempt{attacker, defender}.HitResult(random);

  EXPECT_EQ(result, blow.expected);
  // The kind is checked apart from the value, so even a blocked blow has to give a real 0.0.
  EXPECT_TRUE(result.is_real()) << result;
  // Always three draws, in this order, whatever the blow turned out to be.
  EXPECT_EQ(random.bounds,
            (std::vector<std::pair<double, double>>{{0, 100}, {0.95, 1.05}, {0, 100}}));
}

INSTANTIATE_TEST_SUITE_P(Blows, HitResultTest, ::testing::ValuesIn(blows),
                         [](const auto& info) { return std::string(info.param.name); });

// The blow is merely computed here; taking it off the hitpoints is left to the caller.
TEST(HitResultTest, ChangesNeitherFighter) {
  Creature attacker = being(5, 5);
  Creature defender = being(5, 5);
  testing::ScriptedRandom random({100, 1.0, 100});
  HitAttempt{attacker, defender}.HitResult(random);
  EXPECT_EQ(defender.hitpoints, Number(45));
  EXPECT_TRUE(defender.hitpoints.is_whole());
  EXPECT_EQ(attacker.hitpoints, Number(45));
}

}  // namespace
}  // namespace cellbound
