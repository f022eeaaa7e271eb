/*
 * Cuts the damage by armor, varies it by up to five percent, doubles a critical and zeroes a
 * blocked blow: 20 damage against armor 25 gives a base of 15, so 30 before spread on a critical.
 */
#include "combat/hit_attempt.hpp"

namespace cellbound {

Number HitAttempt::HitResult(Random& random) const {
  // Armor takes away its percentage of the damage.
  const Number base = attacker.get_damage() * ((Number(100) - defender.get_armor()) / Number(100));
  const bool critical = Number(random.uniform(0, 100)) < attacker.get_crit_chance();
  const Number spread = Number(random.uniform(0.95, 1.05));
  const Number result = (critical ? base * spread * Number(2) : base * spread).round(1);
  const bool blocked = Number(random.uniform(0, 100)) <= defender.get_block_chance();
  return blocked ? Number(0.0) : result;
}

}  // namespace cellbound
