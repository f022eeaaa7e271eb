/*
 * Settles a flight by hitpoints alone: the hero's status is not touched, even at 0 or below.
 */
#include "combat/flight.hpp"

namespace cellbound {

Flight run_from(Creature& enemy, Creature& hero) {
  hero.hitpoints -= enemy.get_damage();
  const bool escaped = hero.hitpoints > Number(0);
  if (escaped) enemy.hitpoints = enemy.get_max_hp();
  return {escaped, hero.hitpoints};
}

}  // namespace cellbound
