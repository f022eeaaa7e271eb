#include "interactions/screens/being_screens.hpp"

#include <fmt/format.h>

#include "combat/screens/fight.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "interactions/screens/doors.hpp"
#include "interactions/screens/explore.hpp"
#include "interactions/screens/fixture_items.hpp"
#include "interactions/screens/item_list_screen.hpp"
#include "interactions/screens/menus.hpp"
#include "interactions/screens/pick_up.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

Next encounter(Game& game, Creature& being) {
  Console& console = game.console;
  console.clear();
  console.print(being.encounter_text);
  console.pause();
  console.clear();
  console.print(fmt::format("You approach {} (level: {})", being.name, being.level()));
  console.print("\nDo you engage in a fight?");
  console.print("\n(Y) Yes, fight!");
  console.print("(N) No, back away.");
  const std::string command = read_command(console);
  if (is_one_of(command, {"y", "yes", "fight", "ok", "1"})) {
    console.clear();
    return start_fight(game, being);
  }
  if (is_one_of(command, {"n", "0", "b"})) {
    notice(console, "You take a few steps back...");
    return room_screen(game);
  }
  notice(console, that_is_not_valid);
  return this_side_again(game);
}

Next remains(Game& game, const Creature& being) {
  game.console.clear();
  game.console.print(fmt::format("There is nothing here except the remains of {}.", being.name));
  game.console.pause();
  return room_screen(game);
}

// What the dead being left, numbered by list position: the being holds 0, the items follow.
Next loot_list(Game& game, SideList& list) {
  return item_list_screen(game, list,
                          {.refusal = that_is_not_valid,
                           // The being's own place: refused below the list, after a blank line.
                           .zero_refusal = "\nThat is not a valid command.",
                           .after_pick_up = Then::RoomScreen,
                           .after_no_space = Then::RoomScreen});
}

// A door stands behind the dead being; its menu has no code entry.
Next dead_being_door(Game& game, Door& door, SideList& list) {
  const bool items = list.size() > 2;
  const std::string command = read_menu_command(game.console, heading_with_items,
                                                {{"(1) Open door"},
                                                 {"(2) Look at items", items},
                                                 {"(3) Try to break door", door.is_locked()}});
  if (command == "1") {
    return open_door(game, door, no_key_message, room_screen(game), KeyMessage::NamesTheKey);
  }
  if (command == "2" && items) {
    // The being holds 0 and the door 1, so the items are numbered from 2.
    return fixture_item_list(game, list, 2, that_is_not_valid);
  }
  if (command == "3") {  // also while unlocked
    break_attempt(game, door);
    return this_side_again(game);
  }
  if (command == "m") return room_screen(game);
  return refuse(game, that_is_not_valid, Refusal::BelowMenu);
}

}  // namespace

Next being_side(Game& game, Creature& being, SideList& list) {
  if (being.alive()) return encounter(game, being);
  if (list.size() > 1) {
    if (as_item(list[1])) return loot_list(game, list);
    if (Door* door = as_fixture<Door>(list[1])) return dead_being_door(game, *door, list);
  }
  // Only the remains, or something behind them that no rule of the world puts there.
  return remains(game, being);
}

}  // namespace cellbound
