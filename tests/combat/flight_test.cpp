/*
 * Checks running from a fight: the enemy lands one last blow, and only a hero who survives it
 * escapes. The call takes no random source, so the results follow from the hitpoints alone.
 */
#include "combat/flight.hpp"

#include <gtest/gtest.h>

#include <string>

#include "items/item.hpp"

namespace cellbound {
namespace {

struct Escape {
  const char* name;
  Number hero_hitpoints;
  bool escaped;
  Number left;
};

// The enemy (2, 2) strikes for 4 and has 30 hitpoints at most; the hero wears a plate of 45.
const Escape escapes[] = {
    {"EscapesWithWhatIsLeft", 41, true, 37},
    {"EscapesWithOneHitpoint", 5, true, 1},
    {"ABlowAsStrongAsTheHitpointsLeftKills", 4, false, 0},
    {"AWoundedHeroDiesBeyondZero", 2.5, false, -1.5},
};

class FlightTest : public ::testing::TestWithParam<Escape> {};

// The blow of 4 leaves 1 of 5 hitpoints and the hero gets away; 4 - 4 = 0 already means death, and
// 2.5 ends at -1.5.
TEST_P(FlightTest, OneLastBlowOfFullDamageThenTheEnemyHeals) {
  const Escape& escape = GetParam();
  Armor plate("armor", 1, "Plate", 5, 10, "", 45, EffectMap{}, "No additional effects");
  Creature hero("Ann", "Unknown", 5, 5, 5, "", 0, "", "", 80, "");
  hero.inventory[Torso] = &plate;  // armor does not count when running
  hero.hitpoints = escape.hero_hitpoints;
  Creature enemy("Brute", "Unknown", 2, 2, 1, "", 75, "", "", 80, "");
  // Below the enemy's maximum of 20 + 5 * 2 = 30, so healing after an escape can be told from
  // staying at 7 after a kill.
  enemy.hitpoints = 7;

  const Flight flight = run_from(enemy, hero);

  EXPECT_EQ(flight.escaped, escape.escaped);
  EXPECT_EQ(flight.hitpoints_left, escape.left);
  EXPECT_EQ(hero.hitpoints, escape.left);
  EXPECT_EQ(enemy.hitpoints, escape.escaped ? Number(30) : Number(7));
}

INSTANTIATE_TEST_SUITE_P(Escapes, FlightTest, ::testing::ValuesIn(escapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cellbound
