#include "interactions/item_lists.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/entry.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "interactions/explore.hpp"
#include "interactions/fixture_items.hpp"
#include "interactions/pick_up.hpp"

namespace cellbound {

namespace {

// Below the items; the text side draws one dash fewer than the other lists.
std::string read_pick_command(Console& console, std::string_view dashes) {
  console.print("\nEnter item number to pick it up.");
  console.print(dashes);
  console.print("(M) Main menu");
  return read_command(console);
}

// The item at a list position; anything else cannot be picked up.
Item& item_at(SideList& list, std::int64_t position) {
  if (position < 0 || position >= static_cast<std::int64_t>(list.size())) throw InvalidCommand{};
  Item* item = as_item(list[static_cast<std::size_t>(position)]);
  if (!item) throw InvalidCommand{};
  return *item;
}

}  // namespace

Next text_with_items(Game& game, SideList& list) {
  Console& console = game.console;
  console.clear();
  console.print(std::get<std::string>(list[0]));
  console.print("You find the following items:\n");
  // Numbered by list position: the text holds position 0, so the items start at 1.
  print_item_lines(console, list);
  const std::string command = read_pick_command(console, "-------------");
  if (command == "m") return room_screen(game);

  // Exactly the texts "0" to "19" are taken as numbers; one that names no item (the text at
  // 0, or past the end) fails.
  const auto position = parse_exact_number(command);
  if (!position || *position > 19) {
    notice(console, not_valid);
    return this_side_again(game);
  }
  const PickUp outcome = pick_up(game, item_at(list, *position), list);
  if (outcome == PickUp::PickedUp) console.pause();  // a second Enter on the same screen
  return outcome == PickUp::Overburdened ? this_side_again(game) : room_screen(game);
}

Next item_list(Game& game, SideList& list) {
  Console& console = game.console;
  console.clear();
  console.print("You find the following items:\n");
  // Every entry is numbered from 1 by its place in the list.
  for (std::size_t position = 0; position < list.size(); ++position) {
    if (const Item* item = as_item(list[position])) {
      console.print(item_line(static_cast<std::int64_t>(position) + 1, *item));
    }
  }
  const std::string command = read_pick_command(console, "--------------");
  if (command == "m") return room_screen(game);

  const auto number = parse_whole(command);
  if (!number || *number < 1 || *number > static_cast<std::int64_t>(list.size())) {
    notice(console, not_valid);
    return this_side_again(game);
  }
  if (pick_up(game, item_at(list, *number - 1), list) == PickUp::PickedUp) {
    return room_screen(game);
  }
  return this_side_again(game);
}

}  // namespace cellbound
