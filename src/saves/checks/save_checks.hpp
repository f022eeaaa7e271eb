#pragma once

// What a saved game must be besides well-formed: its record's entries agree with the world they
// repeat, and the world is one that the rules could have reached.

#include "saves/json/json_reading.hpp"
#include "saves/json/save_objects.hpp"
#include "saves/save_record.hpp"

namespace cellbound::saves {

// Where an entry of the record stands, for a reason: "record entry 'hero_hp'".
Place record_place(std::string_view name);

// The entries that repeat the hero, the side lists, the doors, containers and beings must
// agree with what the world holds.
void check_record_agrees(const InJson& record, const ObjectTable& objects, const LoadedGame& game);

// Refuses a world that no game could have come to, where playing on would go wrong: a hero who
// is dead, stands at a side or fights itself; an item in two places (the well water aside); a
// marker or an item in a slot where equipping never puts it; a fight that no record holds, that
// is recorded under a number the counter has not reached, or whose enemy is not in its room; a
// fight in progress that is over or whose enemy is dead; well water that is no potion.
void check_reachable(const LoadedGame& game);

}  // namespace cellbound::saves
