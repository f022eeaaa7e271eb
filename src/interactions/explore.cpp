/*
 * Chooses the screen for one side of a room from what its list holds. get_interaction looks at the
 * kind of the first entry, for most kinds also at whether it stands alone or an item follows, and
 * returns what the matching screen returns. Combinations without a rule print an error and lead
 * back to the room. show applies this to the room that game.room() gives.
 */
#include "interactions/explore.hpp"

#include "core/entry.hpp"
#include "core/ui.hpp"
#include "interactions/being_screens.hpp"
#include "interactions/container_screens.hpp"
#include "interactions/decoration_screens.hpp"
#include "interactions/door_menus.hpp"
#include "interactions/item_lists.hpp"

namespace cellbound {

namespace {

// Only a door of the kind "Door" is handled as a door.
Door* as_door(const Entry& entry) {
  // A Door of another kind gives nullptr, so get_interaction passes over its door rules for it.
  Door* door = as_fixture<Door>(entry);
  return door && door->kind == "Door" ? door : nullptr;
}

Next empty_side(Game& game) {
  notice(game.console, "This area seems uninteresting.");
  return room_screen(game);
}

Next text_side(Game& game, const std::string& text) {
  notice(game.console, text);
  return room_screen(game);
}

Next no_rule(Game& game) {
  game.console.print("Logic error.");
  game.console.pause();
  return room_screen(game);
}

}  // namespace

Next get_interaction(Game& game, Area& room, Side side) {
  // Set before the empty check, so a side with nothing on it becomes the active one too.
  game.world.active_part = side;
  SideList& list = room.events[side];
  if (list.empty()) return empty_side(game);

  const Entry& first = list[0];
  const bool single = list.size() == 1;
  // Only the second entry is tested, so a third or later one does not affect the choice; the size
  // test keeps list[1] in range.
  const bool then_item = list.size() > 1 && as_item(list[1]) != nullptr;

  if (is_text(first)) {
    if (single) return text_side(game, std::get<std::string>(first));
    if (then_item) return text_with_items(game, list);
    return no_rule(game);
  }
  // An item in front leads to the list whatever follows it.
  if (as_item(first)) return item_list(game, list);
  if (Door* door = as_door(first)) {
    if (single) return door->has_code_lock() ? code_door(game, *door) : plain_door(game, *door);
    if (then_item) {
      return door->has_code_lock() ? code_door_with_items(game, *door, list)
                                   : door_with_items(game, *door, list);
    }
    return no_rule(game);
  }
  // The count is not looked at here; the being's screen gets the whole list.
  if (Creature* being = as_being(first)) return being_side(game, *being, list);
  if (auto* container = as_fixture<Container>(first)) {
    if (single) return container_menu(game, *container);
    if (then_item) return container_with_floor_items(game, *container, list);
    return no_rule(game);
  }
  if (auto* decoration = as_fixture<Decoration>(first)) {
    if (single) return decoration_side(game, *decoration);
    if (then_item) return decoration_with_items(game, *decoration, list);
    return no_rule(game);
  }
  if (auto* mechanism = as_fixture<Mechanism>(first)) {
    if (single) return lever_board(game, *mechanism);
    if (then_item) return mechanism_with_items(game, *mechanism, list);
    return no_rule(game);
  }
  return no_rule(game);
}

Next show(Game& game, const next::Explore& screen) {
  return get_interaction(game, game.room(), screen.side);
}

}  // namespace cellbound
