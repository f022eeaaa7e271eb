#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/inventory.hpp"
#include "items/item.hpp"
#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

// A game standing in the Cell, already seen, with a few items that the world lacks added to it:
// a shield and a second amulet and ring, so that every kind can be equipped and refused.
struct HeroItems {
  HeroItems() {
    World& world = *game().world;
    world.add_item<Shield>("a shield", 1, "Round shield", 3, 50, "A round wooden shield.", 5, 20,
                           "One-handed", EffectMap{}, "No additional effects");
    world.add_item<Amulet>("an amulet", 1, "Bone amulet", 0.05, 40, "A carved bone.", EffectMap{},
                           "No additional effects");
    world.add_item<Ring>("a ring", 1, "Copper ring", 0.05, 40, "A green copper ring.", EffectMap{},
                         "No additional effects");
    game().visited.setDiscovery(game().room());
  }

  Game& game() { return session.game; }
  Creature& hero() { return session.game.hero(); }
  Item& item(std::string_view name) { return find_item(session.game, name); }

  // Puts an item of the world into a slot; "(name)" puts that two-handed marker there instead.
  void place(std::string_view name, int slot) {
    if (name.starts_with("(")) {
      hero().inventory[slot] = std::string(name);
    } else {
      give(session.game, name, slot);
    }
  }
  void place(const std::vector<std::pair<std::string, int>>& items) {
    for (const auto& [name, slot] : items) place(name, slot);
  }

  // Opens the inventory screen and plays these lines from there.
  const std::vector<std::string>& inventory(std::vector<std::string> lines) {
    session.play(std::move(lines), next::Inventory{});
    return session.screens();
  }

  // Opens the item screen of a slot and plays these lines from there.
  const std::vector<std::string>& open(int slot, std::vector<std::string> lines) {
    session.play(std::move(lines), next::ItemMenu{slot});
    return session.screens();
  }

  // What each slot shows on the inventory screen: an item's name or the marker text.
  std::array<std::string, slot_count> slots() {
    std::array<std::string, slot_count> shown;
    for (int slot = 0; slot < slot_count; ++slot) {
      const SlotContent& content = hero().inventory[slot];
      const Item* item = item_in(content);
      shown[slot] = item ? item->name : std::get<std::string>(content);
    }
    return shown;
  }

  Session session;
};

inline bool starts_with(const std::string& screen, std::string_view head) {
  return screen.rfind(head, 0) == 0;
}
inline bool is_inventory_screen(const std::string& screen) {
  return starts_with(screen, "--------Inventory--------\n");
}
inline bool is_item_screen(const std::string& screen) {
  return starts_with(screen, "--------Item menu--------\n");
}
inline bool is_room_screen_of(const std::string& screen, std::string_view room_name) {
  return starts_with(screen, "+" + std::string(room_name) + "+\n");
}

}  // namespace cellbound::testing
