#pragma once

#include "core/next.hpp"
#include "items/item.hpp"
#include "world/game.hpp"

namespace cellbound {

// Uses up a potion from the given slot, or tells why the item cannot be used. The inventory
// screen follows in every case.
Next use_item(Game& game, int slot, Item& item);

// Shows a readable page by page; the inventory screen follows. Anything that is not a readable
// has no pages and falls to the invalid-command fallback.
Next read_item(Game& game, const Item& item);

}  // namespace cellbound
