// Every counter that play raises, at the most a saved game holds: the game loads, plays on (the
// fight in progress fought, a turn and a blow at a time) and saves again; one past it is refused
// with its reason.
#include "saves/save_limits.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/creature.hpp"
#include "combat/fight_instance.hpp"
#include "content/play_domains.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"

namespace cellbound::testing {
namespace {

using Json = SaveJson;

// The fight in progress against Elfride, the second one recorded.
Json& fight_in_progress(Json& j) { return object_with_id(j, j["record"]["fights_dict"][1][1]); }

// Gives a being's weapon the longsword's lifesteal as many times as an item holds effects: a
// blow steals the most it can.
void steal_life_with_weapon(Json& j, const Json& being) {
  Json& weapon = object_with_id(j, being["inventory"]["R. hand"]);
  const auto times = static_cast<int>(play_domains().most_effects);
  weapon["effect"] = effects({{"incr_lifesteal", 0.1}}, times);
}

// The hero wins the fight in progress that expect_plays_on fights at its first blow, and lives
// through it whatever the counters make of it: the fight counter and experience go up too.
void the_hero_wins_the_fight(Json& j) {
  set_hero(j, "hitpoints", "hero_hp", 1'000'000);
  set_hitpoints(j, "Elfride", "elfride_hp", 1);
}

// The beings the hero may still fight, each a fight number to come.
std::int64_t beings_left_to_fight(const Game& game) {
  std::int64_t living = 0;
  for (const auto& being : game.world->beings) {
    if (being.get() != game.world->hero && being->alive()) ++living;
  }
  return living;
}

// A counter set to a value: `most` is the most a saved game holds, and one past it is refused
// with `reason`.
struct Counter {
  std::string name;
  std::function<void(Json&, std::int64_t offset)> set;  // offset 0 at the bound, 1 past it
  std::string reason;
};

struct SaveLimitsTest : ::testing::Test {
  SaveLimitsTest() {
    make_mid_game(session.game);
    good = saved(session.game);
  }
  Session session;
  std::string good;
};

TEST_F(SaveLimitsTest, EveryCounterAtItsBoundPlaysOnAndSavesAgainAndOnePastIsRefused) {
  const std::int64_t fights_left = beings_left_to_fight(session.game);
  const std::vector<Counter> counters = {
      {"a fight's turns",
       [](Json& j, std::int64_t past) { fight_in_progress(j)["turns"] = max_turns + past; },
       "is out of range"},
      {"the hero's hitpoints, raised by lifesteal",
       [](Json& j, std::int64_t past) {
         steal_life_with_weapon(j, hero_of(j));
         set_hero(j, "hitpoints", "hero_hp", max_hitpoints + past);
       },
       "is out of range"},
      {"an enemy's hitpoints, raised by lifesteal",
       [](Json& j, std::int64_t past) {
         steal_life_with_weapon(j, object_named(j, "Elfride"));
         set_hitpoints(j, "Elfride", "elfride_hp", max_hitpoints + past);
       },
       "is out of range"},
      {"an enemy's hitpoints as a real, raised by lifesteal",
       [](Json& j, std::int64_t past) {
         steal_life_with_weapon(j, object_named(j, "Elfride"));
         const double most = static_cast<double>(max_hitpoints);
         set_hitpoints(j, "Elfride", "elfride_hp", past ? most * (1 + 1e-15) : most);
       },
       "is out of range"},
      {"the fight counter",
       [&](Json& j, std::int64_t past) {
         // The fight in progress stays under its number; the next one is counted past it.
         j["record"]["fights_count"] = max_count - fights_left + past;
       },
       "the fight counter leaves no room for the fights still to come"},
      {"the hero's experience",
       [&](Json& j, std::int64_t past) {
         const double most = statue_gain().as_double();
         set_hero(j, "experience", "hero_xp", past ? most + 0.5 : most);
       },
       "outside what beating the dead beings gives"},
      {"a page number of a readable",
       [](Json& j, std::int64_t past) {
         Json& notebook = object_named(j, "Wilhelms notebook");
         notebook["content"][0][0] = -max_amount - past;
         notebook["content"].back()[0] = max_amount + past;
       },
       "is out of range"},
      {"a door's hitpoints",
       [](Json& j, std::int64_t past) {
         for (Json& object : j["objects"]) {
           if (object["type"] == "Door") object["door_hp"] = max_door_hp + past;
         }
       },
       "is out of range"},
  };
  std::vector<CraftedFile> past_the_bound;
  for (const Counter& counter : counters) {
    SCOPED_TRACE(counter.name);
    EXPECT_TRUE(expect_plays_on(edit([&](Json& j) {
      the_hero_wins_the_fight(j);
      counter.set(j, 0);
    })(good)));
    past_the_bound.push_back(
        {counter.name, edit([&](Json& j) { counter.set(j, 1); }), counter.reason});
  }
  expect_refused(past_the_bound, good);
}

// Play stops raising a counter at its bound, so a fight without end stays within what a saved
// game holds.
TEST(CountersAtTheirBound, StayThereAsPlayRaisesThem) {
  Creature being("Leech", "", 0, 0, 0, "", Number(0), "", "", Number(0), "");
  const struct {
    const char* name;
    Number hitpoints;
    Number stolen;
    Number after;
  } steals[] = {
      {"whole, to the bound", Number(max_hitpoints - 3), Number(3), Number(max_hitpoints)},
      {"whole, past the bound", Number(max_hitpoints - 3), Number(4), Number(max_hitpoints)},
      {"real, past the bound", Number::real(1e17 - 64), Number::real(100.5),
       Number::real(static_cast<double>(max_hitpoints))},
      {"below the bound", Number::real(37.5), Number::real(2.5), Number::real(40.0)},
  };
  for (const auto& steal : steals) {
    SCOPED_TRACE(steal.name);
    being.hitpoints = steal.hitpoints;
    being.steal_life(steal.stolen);
    EXPECT_EQ(being.hitpoints, steal.after);
    EXPECT_EQ(being.hitpoints.is_real(), steal.after.is_real());
  }

  FightInstance fight(&being, &being, nullptr, 0);
  fight.turns = max_turns - 1;
  fight.count_turn();
  EXPECT_EQ(fight.turns, max_turns);
  fight.count_turn();
  EXPECT_EQ(fight.turns, max_turns);
}

}  // namespace
}  // namespace cellbound::testing
