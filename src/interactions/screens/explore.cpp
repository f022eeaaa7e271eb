/*
 * Picks the screen for one side of a room from the first two entries in that side's list. The
 * first entry decides the kind (text, item, being or fixture); for texts and fixtures the second
 * tells whether items follow. A handler runs its screen and returns where to go next, which may be
 * this side again through `this_side_again`, and that relies on the side stored at the start.
 */
#include "interactions/screens/explore.hpp"

#include <optional>

#include "core/ui.hpp"
#include "interactions/screens/being_screens.hpp"
#include "interactions/screens/container_screens.hpp"
#include "interactions/screens/decoration_screens.hpp"
#include "interactions/screens/door_menus.hpp"
#include "interactions/screens/item_lists.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

// Only a door of the kind "Door" is handled as a door.
Door* as_door(const Entry& entry) {
  // A door object of another kind yields null here and falls through to the later checks.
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

// Reached when the entries form no known pattern, such as a text followed by a second text. The
// pause keeps the message readable before the room screen takes over.
Next no_rule(Game& game) {
  game.console.print("Logic error.");
  game.console.pause();
  return room_screen(game);
}

Next door_alone(Game& game, Door& door) {
  return door.has_code_lock() ? code_door(game, door) : plain_door(game, door);
}

Next door_and_items(Game& game, Door& door, SideList& list) {
  return door.has_code_lock() ? code_door_with_items(game, door, list)
                              : door_with_items(game, door, list);
}

// The two screens of a fixture that leads its side: alone, or followed by items.
template <typename Kind>
struct FixtureScreens {
  Next (*alone)(Game&, Kind&);
  Next (*with_items)(Game&, Kind&, SideList&);
};

// The side's screen when its first entry is this fixture; nothing when it is not.
template <typename Kind>
std::optional<Next> fixture_side(Game& game, Kind* fixture, SideList& list,
                                 FixtureScreens<Kind> screens) {
  // An empty optional means "not this kind, try the next one", while `no_rule` is a real answer
  // that ends the search. The list must hold at least one entry; the size check then keeps
  // `list[1]` in range.
  if (!fixture) return std::nullopt;
  if (list.size() == 1) return screens.alone(game, *fixture);
  if (as_item(list[1])) return screens.with_items(game, *fixture, list);
  return no_rule(game);
}

}  // namespace

Next get_interaction(Game& game, Area& room, Side side) {
  // Stored before a screen runs, because `this_side_again` builds its target from it.
  game.world.active_part = side;
  SideList& list = room.events[side];
  // The reads of `list[0]` below depend on this early return.
  if (list.empty()) return empty_side(game);

  const Entry& first = list[0];
  if (is_text(first)) {
    if (list.size() == 1) return text_side(game, std::get<std::string>(first));
    if (as_item(list[1])) return text_with_items(game, list);
    return no_rule(game);
  }
  if (as_item(first)) return item_list(game, list);
  if (Creature* being = as_being(first)) return being_side(game, *being, list);

  // The fixtures, each with its screen alone and its screen followed by items.
  if (auto next = fixture_side<Door>(game, as_door(first), list, {door_alone, door_and_items})) {
    return *next;
  }
  if (auto next = fixture_side<Container>(game, as_fixture<Container>(first), list,
                                          {container_menu, container_with_floor_items})) {
    return *next;
  }
  if (auto next = fixture_side<Decoration>(game, as_fixture<Decoration>(first), list,
                                           {decoration_side, decoration_with_items})) {
    return *next;
  }
  if (auto next = fixture_side<Mechanism>(game, as_fixture<Mechanism>(first), list,
                                          {lever_board, mechanism_with_items})) {
    return *next;
  }
  return no_rule(game);
}

Next show(Game& game, const next::Explore& screen) {
  return get_interaction(game, game.room(), screen.side);
}

}  // namespace cellbound
