/*
 * Shows one item of the hero's inventory and carries out one command on it. The screen value names
 * only the slot, so the item is looked up afresh at every showing. Equipping, unequipping and
 * dropping change the hero directly, while using and reading are passed on with a cleared screen.
 * Returning the same screen value shows the item again; otherwise the inventory or the room
 * follows.
 */
#include "screens/items/item_screen.hpp"

#include <fmt/format.h>

#include "characters/equip.hpp"
#include "core/ui.hpp"
#include "items/item.hpp"
#include "screens/items/item_use.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

namespace {

// Lists the commands that fit the item's kind. A key gets none of its own, and a kind not named
// here is offered Equip and Unequip.
void print_menu_lines(Console& console, const Item& item) {
  switch (item.type()) {
    case ItemType::Potion:
      console.print("(U) Use");
      break;
    case ItemType::Readable:
      console.print("(R) Read");
      break;
    case ItemType::Key:
      break;
    default:
      console.print("(E) Equip");
      console.print("(N) Unequip");
      break;
  }
}

void print_item(Console& console, const Item& item) {
  console.print("--------Item menu--------");
  console.print(fmt::format("Type: \t\t{}", item.kind_name()));
  console.print(fmt::format("Name: \t\t{}", item.name));
  console.print(fmt::format("Level: \t\t{}", item.level));
  console.print(fmt::format("Weight: \t{} kg", item.weight));
  console.print(fmt::format("Durability: \t{}", item.durability));
  for (const std::string& line : item.kind_lines()) console.print(line);
  console.print(fmt::format("Description: \t\"{}\"", item.description));
  console.print("-------------------------");
  print_menu_lines(console, item);
  console.print("(D) Drop");
  console.print("-------------");
  console.print("(I) Inventory");
  console.print("(M) Main menu");
}

// Turns the result of equip into a message and a screen: success and an item that cannot be worn
// lead to the inventory, the other two refusals stay on the item.
Next equip_command(Game& game, const next::ItemMenu& screen, Item& item) {
  Console& console = game.console;
  switch (equip(game.hero(), screen.slot, item)) {
    case EquipResult::Equipped:
      // A shield goes on without a word.
      if (item.type() != ItemType::Shield)
        notice(console, fmt::format("You equipped {}.", item.name));
      return next::Inventory{};
    case EquipResult::AlreadyEquipped:
      notice(console, "You already have that item equipped.");
      return screen;
    case EquipResult::NotWearable:
      notice(console, fmt::format("{} is {} and cannot be equipped.", item.name, item.kind));
      return next::Inventory{};
    case EquipResult::NoFreeSlot:
      notice(console, no_free_slot_message(item));
      return screen;
  }
  // Reached only by a value outside the four results, each of which returns above.
  return screen;
}

Next unequip_command(Game& game, Item& item) {
  // False means the item was not worn; a success goes to the inventory without a message from
  // here.
  if (!unequip(game.hero(), item, game.current_side())) {
    notice(game.console, "Item is not equipped.");
  }
  return next::Inventory{};
}

}  // namespace

Next show(Game& game, const next::ItemMenu& screen) {
  Item* const named = game.hero().inventory.item_at(screen.slot);
  // The slot was emptied since the screen was named: the inventory shows what is there now.
  if (!named) return next::Inventory{};
  Item& item = *named;
  Console& console = game.console;
  console.clear();
  print_item(console, item);
  const std::string command = to_upper(console.prompt(command_prompt));

  // Commands are not held against the printed menu: E on a potion still reaches equip, and R on
  // anything but a readable ends in the InvalidCommand that read_item throws.
  if (command == "E") return equip_command(game, screen, item);
  if (command == "N") return unequip_command(game, item);
  if (command == "D") {
    drop(game.hero(), screen.slot, game.current_side());
    return next::Inventory{};
  }
  if (command == "U") {
    console.clear();
    return use_item(game, screen.slot, item);
  }
  if (command == "R") {
    console.clear();
    return read_item(game, item);
  }
  if (command == "I") {
    console.clear();
    return next::Inventory{};
  }
  if (command == "M") {
    // The fight, if any, stays current.
    console.clear();
    return room_screen(game);
  }
  notice(console, not_valid);
  return screen;
}

}  // namespace cellbound
