#pragma once

#include "combat/fight_instance.hpp"
#include "combat/fight_turn.hpp"
#include "core/area.hpp"

namespace cellbound {

// A fight that ended with a death ends in three steps, each seen before the next is taken, so
// that a game that stops at any pause of the ending (its input run out) stands as it was shown.

// The fight's record names its winner and its loser.
void record_victory(FightInstance& fight, const Victory& victory);

// The loser dies where the fight was, leaving its corpse: what it held joins the ground, in slot
// order, each item with a note of who dropped it. Whether it dropped anything.
bool lay_down(Creature& loser, SideList& ground);

// The winner's experience grows by what the loser was worth. Whether the winner reaches a level.
bool reward(Creature& winner, const Creature& loser);

}  // namespace cellbound
