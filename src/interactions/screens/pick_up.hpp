#pragma once

#include <vector>

#include "core/area.hpp"
#include "world/game.hpp"

namespace cellbound {

enum class PickUp { PickedUp, Overburdened, NoSpace };

// Offers an item to the hero's carry slots within the carrying capacity. On success the item's
// first occurrence leaves the list. Each list decides which screen follows each outcome.
PickUp pick_up(Game& game, Item& item, SideList& list);
PickUp pick_up(Game& game, Item& item, std::vector<Item*>& list);

// Empties the first carry slot that holds this very item; worn slots are not looked at.
void remove_item(Creature& hero, const Item& item);

}  // namespace cellbound
