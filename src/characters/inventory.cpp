#include "characters/inventory.hpp"

namespace cellbound {

std::optional<int> slot_by_name(std::string_view name) {
  for (int slot = 0; slot < slot_count; ++slot) {
    if (slot_names[slot] == name) return slot;
  }
  return std::nullopt;
}

std::optional<int> Inventory::find(const Item* item) const {
  for (int slot = 0; slot < slot_count; ++slot) {
    if (item_in(slots[slot]) == item) return slot;
  }
  return std::nullopt;
}

}  // namespace cellbound
