#pragma once

#include "characters/creature.hpp"
#include "core/number.hpp"
#include "core/random.hpp"

namespace cellbound {

// One blow of an attacker on a defender.
struct HitAttempt {
  const Creature& attacker;
  const Creature& defender;

  // The hitpoints the defender loses: a real rounded to one decimal, or a real 0 when the
  // defender's shield blocks. Draws three numbers every time, in the order critical roll,
  // spread, block roll. Changes nothing.
  Number HitResult(Random& random) const;
};

}  // namespace cellbound
