/*
 * Moves item pointers in and out of the carry slots; a slot stores only the item's address, so the
 * item must outlive its stay there.
 */
#include "characters/pick_up.hpp"

#include "items/item.hpp"

namespace cellbound {

PickUp pick_up(Creature& hero, Item& item) {
  // Weight is tested before space, so an overloaded hero without a free slot gets Overburdened;
  // reaching the capacity exactly is allowed.
  if (hero.inventory_weight() + item.weight > hero.get_carry_cap()) return PickUp::Overburdened;
  for (int slot = first_carry_slot; slot < slot_count; ++slot) {
    if (!is_empty(hero.inventory[slot])) continue;
    hero.inventory[slot] = &item;
    return PickUp::PickedUp;
  }
  return PickUp::NoSpace;
}

void remove_item(Creature& hero, const Item& item) {
  for (int slot = first_carry_slot; slot < slot_count; ++slot) {
    if (item_in(hero.inventory[slot]) == &item) {
      hero.inventory[slot] = std::string(empty_slot);
      return;
    }
  }
}

}  // namespace cellbound
