#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "characters/creature.hpp"
#include "core/area.hpp"
#include "items/item.hpp"

namespace cellbound {

// The worn slot that holds this very item, if the being has it equipped.
std::optional<int> worn_slot_of(const Creature& being, const Item& item);

// What "L. hand" holds while a two-handed weapon is wielded: "(name)".
std::string two_handed_marker(const Item& weapon);

// Whether equipping can put the item into this worn slot (a two-handed weapon: "R. hand").
bool fits_worn_slot(const Item& item, int slot);

enum class EquipResult { Equipped, AlreadyEquipped, NotWearable, NoFreeSlot };

// Moves an item from its carry slot into the worn slot its kind takes. Only an empty slot is
// ever used: nothing worn is pushed out or swapped.
EquipResult equip(Creature& hero, int from_slot, Item& item);

// What the hero is told when every slot that the item's kind takes is occupied.
std::string_view no_free_slot_message(const Item& item);

// Takes an equipped item off into the first empty carry slot; with all four carry slots taken it
// goes onto the given list instead. False when the item is not equipped.
bool unequip(Creature& hero, Item& item, SideList& overflow);

// Puts the item of a slot, worn or carried, at the end of the list and empties the slot.
void drop(Creature& hero, int slot, SideList& list);

// Empties a slot; a two-handed weapon leaving "R. hand" takes its marker from "L. hand" too.
void vacate(Creature& hero, int slot);

}  // namespace cellbound
