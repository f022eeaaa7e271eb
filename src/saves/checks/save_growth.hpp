#pragma once

// How much a saved game can still grow as it plays on. The reader takes a game only if it can
// be saved again however it plays on: the file as written now, its values at their widest
// (measure_save) and this growth fit in a saved game. Play only ever spends this room, so a
// game saved after a load passes the same test when it is loaded again.

#include <cstddef>

#include "saves/checks/written_size.hpp"

namespace cellbound::saves {

// The bytes play may still add beyond the widest values measure_save counts:
// - every item in a slot or a container may come to lie at a side (two references);
// - the well gets its water back once;
// - the hero's left hand may come to hold the marker of the longest two-handed weapon;
// - each shrine not yet spent: an item's name a suffix longer, its effect and effect text
//   replaced, the shrine's name among the spent ones;
// - each living being besides the hero: a fight recorded with both names, its corpse's
//   description, the note on each item it drops.
// Refuses (SaveRefusal, with a reason that names no place) a world where one of these would make
// a text longer than a saved game holds, or a list longer than a saved game holds: every item may
// come to lie at one side, and each living being adds a fight to the records and to the objects.
std::size_t growth_bytes(const GameView& game);

// Refuses (SaveRefusal) a game, written now as `written` says, that could not be saved again
// however it plays on. The reader asks it of every game it reads, and the writer of every game
// it writes, so that the game never writes a file that it would not load.
void check_room_to_grow(const GameView& game, const WrittenSize& written);

}  // namespace cellbound::saves
