#include "interactions/screens/decoration_screens.hpp"

#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/ui.hpp"
#include "interactions/screens/explore.hpp"
#include "interactions/screens/fixture_items.hpp"
#include "interactions/screens/menus.hpp"

namespace cellbound {

namespace {

constexpr std::string_view levers_kind = "levers";

// The positions chosen by "1" to "4" on the lever screen.
constexpr std::array<std::string_view, 4> lever_positions = {"Up", "Down", "Right", "Left"};

// Shared by decorations and levers with items lying at them: look at the fixture or at the
// items. The fixture's own text is all that "1" shows.
Next fixture_with_items(Game& game, const std::string& kind, const std::string& text,
                        SideList& list) {
  Console& console = game.console;
  console.clear();
  console.print("You have the following options: \n");
  console.print(fmt::format("(1) Look at {}", to_lower(kind)));
  console.print("(2) Look at items");
  console.print("--------------");
  console.print("(M) Main menu");
  const std::string command = read_command(console);
  if (command == "1") {
    notice(console, text);
    return this_side_again(game);
  }
  if (command == "2") return fixture_item_list(game, list, 1, thats_not_valid);
  if (command == "m") return room_screen(game);
  // This menu refuses on the same screen, without clearing it.
  return refuse(game, that_is_not_valid, Refusal::BelowMenu);
}

}  // namespace

Next decoration_side(Game& game, Decoration& decoration) {
  notice(game.console, decoration.text);
  return room_screen(game);
}

Next decoration_with_items(Game& game, Decoration& decoration, SideList& list) {
  return fixture_with_items(game, decoration.kind, decoration.text, list);
}

Next lever_board(Game& game, Mechanism& mechanism) {
  Console& console = game.console;
  // Only levers can be moved; any other mechanism is looked at like a decoration.
  if (mechanism.kind != levers_kind) {
    notice(console, mechanism.text);
    return room_screen(game);
  }
  console.clear();
  console.print(mechanism.text);
  for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
    console.print(fmt::format("({}) Lever {} - {}", lever + 1,
                              to_lower(std::string(lever_names[lever])),
                              mechanism.lever_pos[lever]));
  }
  console.print("--------------");
  console.print("(B) Back");
  const std::string command = read_command(console);
  if (command == "b") return room_screen(game);
  const auto choice = parse_exact_number(command);
  if (choice && *choice >= 1 && *choice <= 4) {
    console.clear();
    change_lever(game, mechanism, static_cast<std::size_t>(*choice - 1), game.content->door_eight);
    return this_side_again(game);
  }
  notice(console, not_valid);
  return this_side_again(game);
}

void change_lever(Game& game, Mechanism& mechanism, std::size_t lever, Door* door) {
  Console& console = game.console;
  while (true) {
    console.clear();
    console.print("(1) Turn lever up");
    console.print("(2) Turn lever down");
    console.print("(3) Turn lever right");
    console.print("(4) Turn lever left");
    console.print("-----------------");
    console.print("(B) Back");
    const std::string command = read_command(console);
    const auto choice = parse_exact_number(command);
    if (choice && *choice >= 1 && *choice <= 4) {
      // Only the first lever position asks for Enter before the board returns.
      if (*choice == 1) console.pause();
      mechanism.lever_pos[lever] = std::string(lever_positions[*choice - 1]);
      break;
    }
    if (command == "b") break;
    notice(console, not_valid);
  }
  // The lock follows the levers after every choice, "b" included. A door without lever targets
  // is not lever-controlled and keeps its lock.
  if (door && door->lever_act) {
    door->locked = mechanism.lever_pos == *door->lever_act ? YesNo::No : YesNo::Yes;
  }
}

Next mechanism_with_items(Game& game, Mechanism& mechanism, SideList& list) {
  return fixture_with_items(game, mechanism.kind, mechanism.text, list);
}

}  // namespace cellbound
