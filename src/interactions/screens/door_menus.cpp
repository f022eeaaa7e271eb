#include "interactions/screens/door_menus.hpp"

#include <string>
#include <string_view>

#include "core/ui.hpp"
#include "interactions/screens/doors.hpp"
#include "interactions/screens/explore.hpp"
#include "interactions/screens/fixture_items.hpp"
#include "interactions/screens/menus.hpp"

namespace cellbound {

namespace {

// The two headings differ: the door alone has a line holding one blank below the heading, a
// door with items a blank before the line break.
constexpr std::string_view heading_door_alone = "You have the following options:\n ";

Next try_to_break(Game& game, Door& door) {
  break_attempt(game, door);
  return this_side_again(game);
}

Next door_items(Game& game, SideList& list) {
  // The door stands at position 0, so the items are numbered from 1.
  return fixture_item_list(game, list, 1, thats_not_valid);
}

}  // namespace

Next plain_door(Game& game, Door& door) {
  const std::string command =
      read_menu_command(game.console, heading_door_alone,
                        {{"(1) Open door"}, {"(2) Try to break door", door.is_locked()}});
  if (command == "1") {
    return open_door(game, door, no_key_message, room_screen(game), KeyMessage::NamesTheKey);
  }
  if (command == "2") return try_to_break(game, door);  // also while unlocked
  if (command == "m") return room_screen(game);
  return refuse(game, not_valid, Refusal::Cleared);
}

Next door_with_items(Game& game, Door& door, SideList& list) {
  const std::string command = read_menu_command(
      game.console, heading_with_items,
      {{"(1) Open door"}, {"(2) Look at items"}, {"(3) Try to break door", door.is_locked()}});
  if (command == "1") {
    return open_door(game, door, no_key_message, room_screen(game), KeyMessage::PlainKey);
  }
  if (command == "2") return door_items(game, list);
  if (command == "3") return try_to_break(game, door);  // also while unlocked
  if (command == "m") return room_screen(game);
  return refuse(game, that_is_not_valid, Refusal::BelowMenu);
}

Next code_door(Game& game, Door& door) {
  const bool locked = door.is_locked();
  const std::string command = read_menu_command(game.console, heading_door_alone,
                                                {{"(1) Open door"},
                                                 {"(2) Try to break door", locked},
                                                 {"(3) Enter code to unlock door", locked}});
  if (command == "1") {
    return open_door(game, door, no_code_message, this_side_again(game), KeyMessage::NamesTheKey);
  }
  // Breaking and the code are only taken while the door is locked.
  if (locked && command == "2") return try_to_break(game, door);
  if (locked && command == "3") {
    game.console.clear();
    enter_code(game, door);
    return this_side_again(game);
  }
  if (command == "m") return room_screen(game);
  return refuse(game, that_is_not_valid, Refusal::Cleared);
}

Next code_door_with_items(Game& game, Door& door, SideList& list) {
  const bool locked = door.is_locked();
  const std::string command = read_menu_command(game.console, heading_with_items,
                                                {{"(1) Look at items"},
                                                 {"(2) Open door"},
                                                 {"(3) Try to break door", locked},
                                                 {"(4) Enter code to unlock door", locked}});
  if (command == "1") return door_items(game, list);
  if (command == "2") {
    return open_door(game, door, no_key_message, room_screen(game), KeyMessage::NamesTheKey);
  }
  if (command == "3") return try_to_break(game, door);  // also while unlocked
  if (locked && command == "4") {
    // The code is asked for right below the menu.
    enter_code(game, door);
    return this_side_again(game);
  }
  if (command == "m") return room_screen(game);
  return refuse(game, that_is_not_valid, Refusal::Cleared);
}

}  // namespace cellbound
