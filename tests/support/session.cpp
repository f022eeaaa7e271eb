/*
 * Runs games from scripted input and rearranges their worlds for tests. Lines are queued on the
 * console before the loop starts, and the screens are read back afterwards. The item helpers
 * change the world directly, without going through the game's screens.
 */
#include "support/session.hpp"

#include <stdexcept>

#include "program/play.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

void Session::run(Next from) { cellbound::run(game, std::move(from)); }

void Session::play(std::vector<std::string> lines, Next from) {
  for (auto& line : lines) console.feed(std::move(line));
  run(std::move(from));
}

std::vector<std::string> play(std::vector<std::string> lines) {
  Session session(std::move(lines));
  session.run();
  return session.screens();
}

SideList& side_of(Game& game, std::int64_t room_code, Side side) {
  return game.world->room(room_code).events[side];
}

Item& find_item(Game& game, std::string_view name) {
  for (const auto& item : game.world->items) {
    if (item->name == name) return *item;
  }
  throw std::invalid_argument("no item named " + std::string(name));
}

void take_out(Game& game, Item& item) {
  for (const auto& room : game.world->rooms) {
    for (SideList& list : room->events.lists) std::erase(list, Entry(&item));
  }
  for (const auto& fixture : game.world->fixtures) {
    if (auto* container = as<Container>(fixture.get())) {
      std::erase(container->content, &item);
    }
  }
  for (const auto& being : game.world->beings) {
    for (SlotContent& slot : being->inventory.slots) {
      if (item_in(slot) == &item) slot = std::string(empty_slot);
    }
    // With the right hand empty, a marker in the left hand has no two-handed weapon to belong to,
    // and check_slots would report it.
    if (const auto* marker = std::get_if<std::string>(&being->inventory[LHand]);
        marker && *marker != empty_slot && !item_in(being->inventory[RHand])) {
      being->inventory[LHand] = std::string(empty_slot);
    }
  }
}

// Only the slot is written: an item still listed elsewhere then stands in two places, unless
// take_out is called first.
Item& give(Game& game, std::string_view item_name, int slot) {
  Item& item = find_item(game, item_name);
  game.hero().inventory[slot] = &item;
  return item;
}

}  // namespace cellbound::testing
