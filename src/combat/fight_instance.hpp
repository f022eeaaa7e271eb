#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace cellbound {

struct Area;
struct Creature;

// One fight of the hero against one enemy.
struct FightInstance {
  // The enemy first, the hero second; the first to strike is settled at once.
  FightInstance(Creature* enemy, Creature* hero, Area* room, std::int64_t serialnumber);

  std::array<Creature*, 2> fighters;
  Area* room;
  std::int64_t serialnumber;
  Creature* fighter_one;  // strikes first every turn
  Creature* fighter_two;
  std::optional<std::string> winner;  // empty until the fight ends with a death
  std::optional<std::string> looser;
  std::int64_t turns = 0;

  // One turn more, up to the most a game counts (core/play_limits.hpp).
  void count_turn();
};

}  // namespace cellbound
