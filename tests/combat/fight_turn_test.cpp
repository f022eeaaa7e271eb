/*
 * Checks a turn of a fight, in which each fighter strikes at most once, and the single blow it is
 * made of. Random draws are scripted, so every damage value is exact and the number of draws used
 * can be checked too. A turn hands out its blows one at a time until it is over, and the hitpoints
 * change as each blow is struck. Lifesteal is tested on the blow alone, without a fight around it.
 */
#include "combat/fight_turn.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using testing::ScriptedRandom;

// A being with no items: damage strength + agility, initiative (agility + intelligence) / 10,
// hitpoints 20 + 5 * strength.
Creature fighter(std::string name, std::int64_t strength, std::int64_t agility,
                 std::int64_t intelligence) {
  return Creature(std::move(name), "Unknown", strength, agility, intelligence, "", 0, "", "", 80,
                  "");
}

// A copy of what a blow reported, taken at once, so that it shows the hitpoints as they were after
// that blow and not at the end of the turn.
struct Seen {
  std::string attacker;
  Number damage;
  Number left;
};

// The enemy's initiative is (2 + intelligence) / 10: 9 gives 1.1 and beats the hero's 1.0, 8 ties
// and leaves the hero first, 1 gives 0.3.
struct Turn {
  const char* name;
  std::int64_t enemy_intelligence;  // the enemy's initiative against the hero's 1.0
  Number hero_hitpoints;
  Number enemy_hitpoints;
  std::vector<double> draws;
  std::vector<Seen> blows;
  const char* winner = nullptr;  // none: the fight goes on
};

// The hero Ann (5, 5, 5) strikes for 10, the enemy Brute (2, 2, *) for 4. Three draws a blow:
// critical roll, spread, block roll (a roll of 0 is blocked even without a shield).
const std::vector<double> one_plain_blow = {100, 1.0, 100};
// These lists must stay above the table, which copies them while the file's constants are
// initialized from top to bottom.
const std::vector<double> two_plain_blows = {100, 1.0, 100, 100, 1.0, 100};
const std::vector<double> two_blocked_blows = {100, 1.0, 0, 100, 1.0, 0};
const std::vector<double> critical_then_low = {0, 1.05, 100, 100, 0.95, 100};

// A critical blow doubles the damage before or after the spread alike: 10 * 2 * 1.05 = 21, and the
// low answer is 4 * 0.95 = 3.8. Falling to exactly 0 is death, and hitpoints are not held at zero:
// 3.5 - 4 leaves -0.5. Cases where the first blow kills script three draws only, as the dead
// fighter does not strike back.
const Turn turns[] = {
    {"TheHeroFirstThenTheEnemy", 1, 45, 30, two_plain_blows, {{"Ann", 10, 20}, {"Brute", 4, 41}}},
    {"AFasterEnemyFirst", 9, 45, 30, two_plain_blows, {{"Brute", 4, 41}, {"Ann", 10, 20}}},
    {"EqualInitiativeHeroFirst", 8, 45, 30, two_plain_blows, {{"Ann", 10, 20}, {"Brute", 4, 41}}},
    {"BlockedBlowsTakeNothing", 1, 45, 30, two_blocked_blows, {{"Ann", 0, 30}, {"Brute", 0, 45}}},
    {"CriticalAndSpread", 1, 45, 30, critical_then_low, {{"Ann", 21, 9}, {"Brute", 3.8, 41.2}}},
    {"AFirstBlowThatKillsEndsTheTurn", 1, 45, 10, one_plain_blow, {{"Ann", 10, 0}}, "Ann"},
    {"TheSecondBlowKills", 1, 4, 30, two_plain_blows, {{"Ann", 10, 20}, {"Brute", 4, 0}}, "Brute"},
    {"AFasterEnemyKillsFirst", 9, 3.5, 30, one_plain_blow, {{"Brute", 4, -0.5}}, "Brute"},
};

class FightTurnTest : public ::testing::TestWithParam<Turn> {};

TEST_P(FightTurnTest, StrikesBlowByBlowUntilTheTurnOrAFighterEnds) {
  const Turn& turn = GetParam();
  Creature hero = fighter("Ann", 5, 5, 5);
  Creature enemy = fighter("Brute", 2, 2, turn.enemy_intelligence);
  hero.hitpoints = turn.hero_hitpoints;
  enemy.hitpoints = turn.enemy_hitpoints;
  FightInstance fight(&enemy, &hero, nullptr, 0);
  ScriptedRandom random(turn.draws);

  FightTurn blows(fight);
  std::vector<Seen> seen;
  // An empty result ends the turn, either after both blows or after a kill.
  while (const std::optional<Strike> blow = blows.next_blow(random)) {
    EXPECT_NE(blow->attacker, blow->defender);
    seen.push_back({blow->attacker->name, blow->damage, blow->hitpoints_left});
  }

  // Stops the test on a wrong count, because the loop below indexes both lists by the same number.
  ASSERT_EQ(seen.size(), turn.blows.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].attacker, turn.blows[i].attacker);
    EXPECT_EQ(seen[i].damage, turn.blows[i].damage);
    EXPECT_EQ(seen[i].left, turn.blows[i].left);
  }
  // Every blow takes its three draws, a blocked one too, and nothing is left over.
  EXPECT_EQ(random.draws_left(), 0u);
  EXPECT_EQ(fight.turns, 1);
  // The script is empty by now, so this call has to end without drawing.
  EXPECT_FALSE(blows.next_blow(random).has_value()) << "a turn that is over strikes no more";
  if (turn.winner) {
    // Has to stop the test when there is no victory, since the next lines read through it.
    ASSERT_TRUE(blows.victory().has_value());
    EXPECT_EQ(blows.victory()->winner->name, turn.winner);
    EXPECT_NE(blows.victory()->loser, blows.victory()->winner);
    EXPECT_LE(blows.victory()->loser->hitpoints, Number(0));
  } else {
    EXPECT_FALSE(blows.victory().has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, FightTurnTest, ::testing::ValuesIn(turns),
                         [](const auto& info) { return std::string(info.param.name); });

// The count is kept in the fight, while each turn is a new object. The low spread makes the hero's
// blow 10 * 0.95 = 9.5, so three turns take 28.5 of 30 and both fighters live through all of them.
TEST(FightTurnTest, EveryTurnCounts) {
  Creature hero = fighter("Ann", 5, 5, 5);
  Creature enemy = fighter("Brute", 2, 2, 1);
  FightInstance fight(&enemy, &hero, nullptr, 0);
  ScriptedRandom random;
  for (int i = 0; i < 3; ++i) {
    for (double draw : {100.0, 0.95, 100.0, 100.0, 0.95, 100.0}) random.feed(draw);
    FightTurn turn(fight);
    // The body is empty because asking for the next blow is what strikes it.
    while (turn.next_blow(random)) {
    }
  }
  EXPECT_EQ(fight.turns, 3);
  EXPECT_EQ(enemy.hitpoints, Number(1.5));  // three blows of 9.5
}

struct Steal {
  const char* name;
  std::vector<double> draws;
  Number defender_hitpoints;
  Number damage;
  Number attacker_hitpoints;  // after the blow, from 40
};

// The attacker (5, 5) wears a plate that steals half of its damage of 10: 5 a blow.
const Steal steals[] = {
    {"AHitSteals", {100, 1.0, 100}, 30, 10, 45},
    {"ABlockedBlowStealsAsMuch", {100, 1.0, 0}, 30, 0, 45},
    {"ACriticalBlowStealsNoMore", {0, 1.0, 100}, 30, 20, 45},
    {"AKillingBlowStealsToo", {100, 1.0, 100}, 5, 10, 45},
};

class LifestealTest : public ::testing::TestWithParam<Steal> {};

// The share is taken from the plain damage of 10, whatever becomes of the blow: blocked it deals
// 0, critical 20, and the attacker still gains 5.
TEST_P(LifestealTest, TheAttackerStealsFromItsFullDamage) {
  const Steal& steal = GetParam();
  Armor plate("armor", 1, "Plate", 5, 10, "", 0, EffectMap{{"incr_lifesteal", Number(0.5)}},
              "Lifesteal");
  Creature attacker = fighter("Ann", 5, 5, 5);
  attacker.inventory[Torso] = &plate;
  // Below the maximum of 45, so that the stolen 5 hitpoints have room to show.
  attacker.hitpoints = 40;
  Creature defender = fighter("Brute", 2, 2, 1);
  defender.hitpoints = steal.defender_hitpoints;
  ScriptedRandom random(steal.draws);

  const Strike blow = strike(random, attacker, defender);

  EXPECT_EQ(blow.damage, steal.damage);
  EXPECT_EQ(blow.lifesteal, Number(5.0));
  EXPECT_EQ(attacker.hitpoints, steal.attacker_hitpoints);
  // The defender loses the damage dealt, even beyond zero: the killing blow takes 10 from 5 and
  // leaves -5.
  EXPECT_EQ(defender.hitpoints, steal.defender_hitpoints - steal.damage);
  EXPECT_EQ(blow.hitpoints_left, defender.hitpoints);
}

INSTANTIATE_TEST_SUITE_P(Steals, LifestealTest, ::testing::ValuesIn(steals),
                         [](const auto& info) { return std::string(info.param.name); });

// The attacker starts at its full 45, so a blow without lifesteal must leave that number as it is.
TEST(LifestealTest, NoneWithoutAnItemThatSteals) {
  Creature attacker = fighter("Ann", 5, 5, 5);
  Creature defender = fighter("Brute", 2, 2, 1);
  ScriptedRandom random({100, 1.0, 100});

  const Strike blow = strike(random, attacker, defender);

  EXPECT_EQ(blow.lifesteal, Number(0));
  EXPECT_EQ(attacker.hitpoints, Number(45));
}

}  // namespace
}  // namespace cellbound
