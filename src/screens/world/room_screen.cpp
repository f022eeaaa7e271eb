/*
 * Draws a room's menu and turns one typed command into the next screen. The path starts in show:
 * room_event may change the room or replace the screen, then the room becomes the current one, its
 * text is printed on a first visit, and the menu is drawn. Handlers do not call other screens;
 * they return a Next value, and those that return the current room cause the menu to be drawn
 * anew. The same tables serve for printing and for finding the choice, so a row added there is
 * both shown and answered.
 */
#include "screens/world/room_screen.hpp"

#include <algorithm>
#include <array>
#include <span>

#include <fmt/format.h>

#include "core/errors.hpp"
#include "core/room_codes.hpp"
#include "core/ui.hpp"
#include "screens/sides/menus.hpp"
#include "screens/world/undo.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

// The end of the game: shown until the player quits or goes back to the Cell.
Next ending(Game& game, const Area& wheel_room) {
  Console& console = game.console;
  // Anything but q or c gives a notice and replays the ending from its text, so the observer can
  // be told of the completion more than once.
  while (true) {
    console.clear();
    print_prose(console, wheel_room.text);
    console.pause();
    console.clear();
    console.print("You have completed the game. Congratulations!");
    if (game.observer) game.observer->game_completed();
    console.pause();
    console.clear();
    console.print("Do you want to quit the game or go back to the cell?\n");
    console.print("(Q) Quit");
    console.print("(C) The cell");
    const std::string command = read_command(console);
    if (command == "q") return next::Exit{};
    if (command == "c") return next::Room{room::cell};
    notice(console, not_valid);
  }
}

// What the room screen shows again after a command: the room itself.
Next this_room_again(Game& game) { return next::Room{game.room().code}; }

Next status(Game& game) {
  game.console.clear();
  game.hero().get_status(game.console);
  return this_room_again(game);
}

Next look(Game& game) {
  game.console.clear();
  look_around(game);
  return this_room_again(game);
}

Next room_text(Game& game) {
  Console& console = game.console;
  console.clear();
  print_prose(console, game.room().text);
  console.pause();
  console.clear();
  return this_room_again(game);
}

// Clears, then the screen given.
template <typename Screen>
Next cleared(Game& game) {
  game.console.clear();
  return Screen{};
}

// The room's menu above the four sides, and below them.
const MenuChoice above_sides[] = {
    {{"(L) Look around"}, "l", look},
};
// Rows without a key and handler are only printed, as spacing or a rule. Keys are lower case
// because commands arrive lower-cased.
const MenuChoice below_sides[] = {
    {{""}},
    {{"(I) Inventory"}, "i", [](Game&) -> Next { return next::Inventory{}; }},
    {{"(W) Worship"}, "w", cleared<next::Worship>},
    {{"(S) Status"}, "s", status},
    {{"(P) Map"}, "p", cleared<next::Map>},
    {{"(R) Room text"}, "r", room_text},
    {{"-------------"}},
    {{"(O) Options"}, "o", cleared<next::Options>},
};

const std::span<const MenuChoice> menu[] = {above_sides, below_sides};

void print_menu(Game& game, const Area& room) {
  Console& console = game.console;
  // Exactly one side carries the marker, the one last made active in the state.
  const auto side_line = [&](int number, Side side) {
    const std::string label = to_lower(std::string(side_name(side)));
    const bool here = game.state.active_part == side;
    console.print(
        fmt::format("({}) Explore {}{}", number, label, here ? " (current location)" : ""));
  };
  console.print(fmt::format("+{}+", room.name));
  console.print("--------------");
  print_choices(console, above_sides);
  for (int number = 1; number <= 4; ++number) side_line(number, all_sides[number - 1]);
  print_choices(console, below_sides);
}

}  // namespace

// Called before the room becomes current, so a takeover such as the ending leaves active_room as
// it was.
std::optional<Next> room_event(Game& game, Area& room) {
  switch (room.code) {
    case room::wilhelms_quarters:
      // The door locks behind the hero, and again on every visit.
      if (game.world->door_twelve) game.world->door_twelve->locked = YesNo::Yes;
      break;
    case room::sanctuary: {
      SideList& well = room.events[Side::West];
      Item* water = game.world->well_water;
      // Compared by address, so repeated visits do not pile up entries for the same water. Texts
      // and other entries give nullptr, which cannot equal the non-null water.
      if (water && std::none_of(well.begin(), well.end(),
                                [&](const Entry& entry) { return as_item(entry) == water; })) {
        well.emplace_back(water);
      }
      break;
    }
    case room::wheel:
      return ending(game, room);
    default:
      break;
  }
  return std::nullopt;
}

void look_around(Game& game) {
  Console& console = game.console;
  for (const Side side : all_sides) {
    const SideList& entries = game.room().events[side];
    if (entries.empty()) {
      console.print(fmt::format("⌂ {}:\n - Nothing of interest.", side_name(side)));
    } else {
      console.print(fmt::format("⌂ {}: ", side_name(side)));
      for (const Entry& entry : entries) console.print(" - " + entry_description(entry));
    }
    console.print("");
  }
  console.pause();
}

Next show(Game& game, const next::Room& screen) {
  // A code without a room makes this throw std::out_of_range before anything is changed.
  Area& room = game.world->room(screen.code);
  if (auto takeover = room_event(game, room)) return *takeover;
  Console& console = game.console;
  console.clear();
  // Has to precede the observer, the undo history and the menu handlers, which work on
  // game.room().
  game.state.active_room = &room;
  if (!game.visited.checkRoom(room)) {
    print_prose(console, room.text);
    console.pause();
    console.clear();
  }
  // Set after the check above; the other way round, the room's text would never appear by itself.
  game.visited.setDiscovery(room);
  if (!screen.notice.empty()) console.print(screen.notice + "\n");
  print_menu(game, room);
  if (game.observer) game.observer->room_shown(game);
  if (game.undo) game.undo->room_shown(game);

  const std::string command = read_command(console);
  // From here on, a command that cannot be carried out ends in the invalid-command fallback.
  if (game.undo && command == undo_command) return undo(game);
  for (const std::span<const MenuChoice> part : menu) {
    if (const MenuChoice* choice = choice_of(part, command)) return choice->choose(game);
  }
  console.clear();
  const auto number = parse_whole(command);
  if (!number || *number < 1 || *number > 4) throw InvalidCommand{};
  // The typed number counts from 1 in the order the menu printed: 3 gives all_sides[2], while 0, 5
  // or a word has already thrown.
  return next::Explore{all_sides[static_cast<std::size_t>(*number - 1)]};
}

}  // namespace cellbound
