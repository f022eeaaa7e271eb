#pragma once

#include "characters/creature.hpp"

namespace cellbound {

enum class PickUp { PickedUp, Overburdened, NoSpace };

// The hero takes the item into its first empty carry slot, if its weight stays within the
// carrying capacity; worn slots are not looked at.
PickUp pick_up(Creature& hero, Item& item);

// Empties the first carry slot that holds this very item; worn slots are not looked at.
void remove_item(Creature& hero, const Item& item);

}  // namespace cellbound
