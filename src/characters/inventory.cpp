/*
 * Looks an item up by address, so items with equal names stay distinct.
 */
#include "characters/inventory.hpp"

namespace cellbound {

std::optional<int> Inventory::find(const Item* item) const {
  for (int slot = 0; slot < slot_count; ++slot) {
    // A null item would match the first marker slot, which is why holds rules null out first.
    if (item_in(slots[slot]) == item) return slot;
  }
  return std::nullopt;
}

}  // namespace cellbound
