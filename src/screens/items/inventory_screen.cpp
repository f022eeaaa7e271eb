/*
 * Lists the hero's slots and turns one command into the next screen: the room, the fight or the
 * item menu of a chosen slot. Whether a fight is current is read once per showing and decides both
 * the menu lines and which way out is open. A refused command gives a notice and lists the slots
 * again.
 */
#include "screens/items/inventory_screen.hpp"

#include <fmt/format.h>

#include "core/ui.hpp"
#include "items/item.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

namespace {

std::string slot_content(const SlotContent& content) {
  // A slot without an item holds a text, and that text is shown instead.
  if (const Item* item = item_in(content)) return item->name;
  return std::get<std::string>(content);
}

void print_listing(Game& game, bool fighting) {
  Console& console = game.console;
  const Inventory& slots = game.hero().inventory;
  console.print("--------Inventory--------");
  for (int slot = 0; slot < slot_count; ++slot) {
    console.print(
        fmt::format("({}) {}: \t{}", slot + 1, slot_names[slot], slot_content(slots[slot])));
  }
  console.print("-------------------------");
  console.print("(M) Main menu");
  if (fighting) console.print("(F) Fight menu\n");
}

}  // namespace

Next show(Game& game, const next::Inventory&) {
  Console& console = game.console;
  const bool fighting = game.state.active_fight != nullptr;
  console.clear();
  print_listing(game, fighting);
  // Upper-cased but not trimmed: " 1" and "01" are no slot numbers.
  const std::string command = to_upper(console.prompt(command_prompt));
  const next::Inventory again;

  if (command == "M") {
    if (!fighting) return room_screen(game);
    notice(console, "You can't do that while fighting!");
    return again;
  }
  if (command == "F") {
    if (fighting) return next::Fight{};
    notice(console, "You are not fighting at the moment...");
    return again;
  }
  const auto number = parse_exact_number(command);
  if (!number || *number < 1 || *number > slot_count) {
    notice(console, not_valid);
    return again;
  }
  // Typed numbers start at 1, slots at 0: "3" opens slot 2.
  const int slot = *number - 1;
  if (!game.hero().inventory.item_at(slot)) {
    notice(console, "That slot contains no item.");
    return again;
  }
  return next::ItemMenu{slot};
}

}  // namespace cellbound
