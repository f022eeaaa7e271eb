#pragma once

#include "characters/creature.hpp"
#include "core/number.hpp"

namespace cellbound {

// What the hero's flight did.
struct Flight {
  bool escaped;           // false: the last blow killed the hero
  Number hitpoints_left;  // the hero's
};

// The hero runs from the enemy, taking one last blow of the enemy's full damage: no armor, no
// critical blow, no spread, no shield. An enemy the hero escapes gets its hitpoints back.
Flight run_from(Creature& enemy, Creature& hero);

}  // namespace cellbound
