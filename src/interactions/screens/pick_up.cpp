/*
 * Moves items from a list into the hero's carry slots and clears them out again. Weight is tested
 * before space, so a hero with both problems hears only about the weight. Slots hold a pointer to
 * the item and matching goes by address, so two items with the same name stay distinct.
 */
#include "interactions/screens/pick_up.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/ui.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

template <typename List, typename Matches>
PickUp pick_up_from(Game& game, Item& item, List& list, Matches matches) {
  Creature& hero = game.hero();
  // Reaching the capacity exactly is allowed: 45 carried plus 5 fits a cap of 50.
  const bool fits = hero.inventory_weight() + item.weight <= hero.get_carry_cap();
  if (fits) {
    for (int slot = first_carry_slot; slot < slot_count; ++slot) {
      if (!is_empty(hero.inventory[slot])) continue;
      game.console.clear();
      hero.inventory[slot] = &item;
      // The item leaves the list before the pause, so it never stands in two places.
      const auto first = std::find_if(list.begin(), list.end(), matches);
      // Erasing moves later entries down by one, so numbers printed earlier no longer fit the
      // list.
      if (first != list.end()) list.erase(first);
      game.console.print(fmt::format("You picked up {}.", item.name));
      game.console.pause();
      return PickUp::PickedUp;
    }
    notice(game.console, "You have no empty space left in your inventory.");
    return PickUp::NoSpace;
  }
  notice(game.console,
         "You would become overburdened. Try dropping something from your inventory first!");
  return PickUp::Overburdened;
}

}  // namespace

PickUp pick_up(Game& game, Item& item, SideList& list) {
  return pick_up_from(game, item, list,
                      [&](const Entry& entry) { return as_item(entry) == &item; });
}

PickUp pick_up(Game& game, Item& item, std::vector<Item*>& list) {
  return pick_up_from(game, item, list, [&](const Item* entry) { return entry == &item; });
}

// Does nothing when no carry slot holds the item.
void remove_item(Creature& hero, const Item& item) {
  for (int slot = first_carry_slot; slot < slot_count; ++slot) {
    if (item_in(hero.inventory[slot]) == &item) {
      hero.inventory[slot] = std::string(empty_slot);
      return;
    }
  }
}

}  // namespace cellbound
