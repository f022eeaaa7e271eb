/*
 * Plays a turn as at most two blows, with the blow count and any victory deciding whether another
 * follows.
 */
#include "combat/fight_turn.hpp"

namespace cellbound {

FightTurn::FightTurn(FightInstance& fight) : fight_(fight) { fight_.count_turn(); }

std::optional<Strike> FightTurn::next_blow(Random& random) {
  if (victory_ || blows_ == 2) return std::nullopt;
  // Tests the count before raising it: 0 lets fighter_one attack, 1 fighter_two.
  const bool first = blows_++ == 0;
  Creature& attacker = first ? *fight_.fighter_one : *fight_.fighter_two;
  Creature& defender = first ? *fight_.fighter_two : *fight_.fighter_one;
  const Strike blow = strike(random, attacker, defender);
  if (defender.hitpoints <= Number(0)) victory_ = Victory{&attacker, &defender};
  return blow;
}

}  // namespace cellbound
