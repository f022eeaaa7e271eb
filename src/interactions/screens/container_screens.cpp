/*
 * Runs the screens of a container: its menu, the offer to use a key, and the list of what it
 * holds. Both public functions lead to container_screen, which reads one command and hands over to
 * the next screen. The lock state is kept in the container itself, so a look inside after
 * unlocking skips the key offer.
 */
#include "interactions/screens/container_screens.hpp"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/ui.hpp"
#include "interactions/screens/explore.hpp"
#include "interactions/screens/fixture_items.hpp"
#include "interactions/screens/item_list_screen.hpp"
#include "interactions/screens/menus.hpp"
#include "interactions/screens/pick_up.hpp"

namespace cellbound {

namespace {

Next step_back(Game& game) {
  notice(game.console, "You take a step back.");
  return room_screen(game);
}

// The items inside, on a screen that has just been cleared. The back line differs: "(B) Back"
// right after unlocking, "(B) Go back" otherwise.
Next content_list(Game& game, Container& container, std::string_view back_line) {
  const std::string heading =
      fmt::format("You find the following items in the {}: \n", container.kind);
  // The callers have cleared the screen, and clearing again is turned off here. Leaving the list
  // goes back to the container's side, not to the room.
  return item_list_screen(game, container.content,
                          {.heading = heading,
                           .clears = false,
                           .number_of_first = 1,
                           .lowest_number = 1,
                           .exit_line = back_line,
                           .exit_key = "b",
                           .on_exit = Then::ThisSide});
}

// A locked container whose key the hero carries: the key is spent only on a clear yes.
Next offer_key(Game& game, Container& container) {
  // container.key is dereferenced without a test, so it must be set; look_inside calls this once
  // the inventory holds that key.
  Console& console = game.console;
  console.clear();
  console.print(fmt::format("It's locked. Do you want to use {}?", container.key->name));
  const std::string answer = read_command(console);
  if (is_one_of(answer, {"y", "yes", "ok", "use", "unlock"})) {
    console.clear();
    // The key is given up and the lock opened before the list is shown, so backing out of the list
    // finds the container unlocked.
    remove_item(game.hero(), *container.key);
    container.locked = LockState::Unlocked;
    return content_list(game, container, "(B) Back");
  }
  if (is_one_of(answer, {"n", "no", "nope"})) return step_back(game);
  // An unclear answer leaves key and lock as they were but leads to the room, unlike a refused
  // menu command, which stays at the side.
  notice(console, not_valid);
  return room_screen(game);
}

Next look_inside(Game& game, Container& container) {
  // The lock is tested before the content, so a locked container does not give away that it is
  // empty.
  if (container.is_locked()) {
    if (game.hero().inventory.holds(container.key)) return offer_key(game, container);
    notice(game.console,
           fmt::format("The {} is locked and you don't carry the key required to unlock it.",
                       container.kind));
    return this_side_again(game);
  }
  if (container.content.empty()) {
    notice(game.console, fmt::format("The {} now gapes empty.", container.kind));
    return this_side_again(game);
  }
  game.console.clear();
  return content_list(game, container, "(B) Go back");
}

// Both container menus; `floor` is the side list when items lie beside the container.
Next container_screen(Game& game, Container& container, SideList* floor) {
  Console& console = game.console;
  console.clear();
  console.print(fmt::format("You are in front of the {}.", container.kind));
  console.print("What do you want to do?\n");
  console.print(fmt::format("(1) Look inside the {}.", container.kind));
  if (floor) console.print("(2) Look at items on the floor");
  // Going back takes the next free number: 3 when the floor line uses 2, otherwise 2. Without
  // floor items a "3" is therefore refused.
  const std::string go_back = floor ? "3" : "2";
  console.print(fmt::format("({}) Go back.", go_back));
  const std::string command = read_command(console);
  if (command == "1") return look_inside(game, container);
  if (floor && command == "2") {
    // The container holds place 0 of the side list, so the lowest number accepted is 1.
    return fixture_item_list(game, *floor, 1, thats_not_valid);
  }
  if (command == go_back) return step_back(game);
  // Not on the menu, but taken all the same.
  if (command == "m") return room_screen(game);
  notice(console, not_valid);
  return this_side_again(game);
}

}  // namespace

Next container_menu(Game& game, Container& container) {
  return container_screen(game, container, nullptr);
}

Next container_with_floor_items(Game& game, Container& container, SideList& list) {
  return container_screen(game, container, &list);
}

}  // namespace cellbound
