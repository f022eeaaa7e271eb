#pragma once

// What a saved game must be besides well-formed: its record's entries agree with the world they
// repeat.

#include "saves/json_reading.hpp"
#include "saves/save_objects.hpp"
#include "saves/save_record.hpp"

namespace cellbound::saves {

// Where an entry of the record stands, for a reason: "record entry 'hero_hp'".
Place record_place(std::string_view name);

// The entries that repeat the hero, the side lists, the doors, containers and beings must
// agree with what the world holds.
void check_record_agrees(const InJson& record, const ObjectTable& objects, const LoadedGame& game);

}  // namespace cellbound::saves
