#pragma once

#include <cstdint>

#include "world/game.hpp"

namespace cellbound::testing {

// The door of a code in a game's world.
Door& door_of(Game& game, std::int64_t code);

// Plays a game well under way into a new game: the stone picked up, two doors opened, a fight
// won against the Armory's statue (it lies dead, its items dropped and one picked up), a ring
// blessed at the Sanctuary's shrine and worn, a blanket dropped in the Hallway, levers moved,
// a draught of well water carried, and a fight against Elfride in progress in the Nursery.
// The hero's name holds letters of two bytes and what JSON quotes.
void make_mid_game(Game& game);

}  // namespace cellbound::testing
