#pragma once

#include "characters/creature.hpp"
#include "core/number.hpp"

namespace cellbound {

// The attribute points each level-up hands out.
inline constexpr int level_up_points = 5;

// The experience a winner gains from beating a loser, both read before anything is added.
Number exp_gain(const Creature& winner, const Creature& loser);

// True when the later experience stands at least one level above the earlier.
bool check_level_up(Number before, Number after);

}  // namespace cellbound
