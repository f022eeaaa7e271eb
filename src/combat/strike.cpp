#include "combat/strike.hpp"

#include "combat/hit_attempt.hpp"

namespace cellbound {

Strike strike(Random& random, Creature& attacker, Creature& defender) {
  const Number damage = HitAttempt{attacker, defender}.HitResult(random);
  // Worked out from the full damage, so a blocked blow steals as much as a hit.
  const Number lifesteal = (attacker.get_damage() * attacker.get_lifesteal()).round(1);
  defender.hitpoints -= damage;
  const Number left = defender.hitpoints;
  // Stolen whatever the blow did to the defender: a killing blow steals too.
  if (lifesteal > Number(0)) attacker.steal_life(lifesteal);
  return {&attacker, &defender, damage, lifesteal, left};
}

}  // namespace cellbound
