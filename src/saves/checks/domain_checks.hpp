#pragma once

// Refuses a saved game with a number that play cannot produce (content/play_domains.hpp),
// naming the object and field that holds it:
// - the hero's base attributes: at least their starting values, and together no more above them
//   than the levels its experience brings allow; its experience from its start to the most that
//   beating the dead beings can give; the experience before its last fight not above it;
// - the other beings' attributes, experience and weight: as the world creates them;
// - every being's maximum hitpoints above 0; a living being's hitpoints above 0, and an enemy's
//   no higher than its starting or its maximum hitpoints unless it steals life; a dead being's
//   at 0 or below, or at its start for a being dead from the start, which stays dead;
// - every number of an item one that the world gives an item of its kind, and its effects those
//   that the world and the shrines give that kind.

#include "saves/json/save_objects.hpp"
#include "saves/save_record.hpp"

namespace cellbound::saves {

void check_play_domains(const LoadedGame& game, const ObjectTable& objects);

}  // namespace cellbound::saves
