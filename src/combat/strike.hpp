#pragma once

#include "characters/creature.hpp"
#include "core/number.hpp"
#include "core/random.hpp"

namespace cellbound {

// What one blow of a fight did.
struct Strike {
  const Creature* attacker;
  const Creature* defender;
  Number damage;          // the hitpoints the defender lost: a real 0 when its shield blocked
  Number lifesteal;       // the life the attacker stole; 0 when it steals none
  Number hitpoints_left;  // the defender's, after the blow
};

// The attacker strikes the defender once: the defender loses the blow's damage and the attacker
// steals its share of life. Draws what a hit attempt draws.
Strike strike(Random& random, Creature& attacker, Creature& defender);

}  // namespace cellbound
