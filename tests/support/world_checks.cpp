/*
 * Inspects a game's world and describes each broken rule in a sentence, changing nothing. One map
 * counts where every item stands, filled first from the beings' slots, then from the rooms' sides
 * and the containers. The counts are judged only after all of these have been visited, so a
 * duplicate is found even across different kinds of places.
 */
#include "support/world_checks.hpp"

#include <map>

#include <fmt/format.h>

#include "world/entry.hpp"

namespace cellbound::testing {

namespace {

void check_slots(const Creature& being, std::map<const Item*, int>& places,
                 std::vector<std::string>& problems) {
  for (int slot = 0; slot < slot_count; ++slot) {
    const SlotContent& content = being.inventory[slot];
    if (const Item* item = item_in(content)) {
      // A first sighting creates the entry at zero, so the count becomes 1.
      ++places[item];
      continue;
    }
    const std::string& marker = std::get<std::string>(content);
    if (marker == empty_slot) continue;
    // A marker is accepted only in the left hand, while the right hand holds a two-handed weapon;
    // an empty right hand gives a null weapon and so a problem.
    const auto* weapon = as<Weapon>(item_in(being.inventory[RHand]));
    if (slot != LHand || !weapon || !weapon->two_handed()) {
      problems.push_back(
          fmt::format("{} holds the marker {} in {}", being.name, marker, slot_names[slot]));
    }
  }
}

}  // namespace

std::vector<std::string> broken_invariants(Game& game) {
  std::vector<std::string> problems;
  if (!game.state.active_room) problems.push_back("no current room");
  std::map<const Item*, int> places;
  for (const auto& being : game.world->beings) check_slots(*being, places, problems);
  for (const auto& room : game.world->rooms) {
    for (const SideList& list : room->events.lists) {
      for (const Entry& entry : list) {
        if (const Item* item = as_item(entry)) ++places[item];
        if (as_being(entry) == &game.hero()) {
          problems.push_back(fmt::format("the hero stands at a side of {}", room->name));
        }
      }
    }
  }
  for (const auto& fight : game.world->fights) {
    if (fight->fighters[0] == &game.hero()) problems.push_back("the hero is a fight's enemy");
  }
  for (const auto& fixture : game.world->fixtures) {
    if (const auto* container = as<Container>(fixture.get())) {
      for (const Item* item : container->content) ++places[item];
    }
  }
  for (const auto& [item, count] : places) {
    if (count > 1 && item != game.world->well_water) {
      problems.push_back(fmt::format("{} stands in {} places", item->name, count));
    }
  }
  return problems;
}

}  // namespace cellbound::testing
