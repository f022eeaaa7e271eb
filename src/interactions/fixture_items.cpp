/*
 * Lists the items at a side and picks up the one whose number the player enters. The number is the
 * entry's place in the list counted from 0, for printing and lookup alike, so entries that are not
 * items leave gaps in the numbering.
 */
#include "interactions/fixture_items.hpp"

#include <fmt/format.h>

#include "core/entry.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "interactions/explore.hpp"
#include "interactions/pick_up.hpp"

namespace cellbound {

std::string item_line(std::int64_t number, const Item& item) {
  return fmt::format("({}) {} {}", number, item.name, item.item_descr());
}

void print_item_lines(Console& console, const SideList& list) {
  for (std::size_t position = 0; position < list.size(); ++position) {
    if (const Item* item = as_item(list[position])) {
      console.print(item_line(static_cast<std::int64_t>(position), *item));
    }
  }
}

Next fixture_item_list(Game& game, SideList& list, std::int64_t first_position,
                       std::string_view refusal) {
  Console& console = game.console;
  console.clear();
  console.print("You find the following items:\n");
  print_item_lines(console, list);
  console.print("\nEnter item number to pick it up.");
  console.print("--------------");
  console.print("(M) Main menu");
  const std::string command = read_command(console);
  if (command == "m") return room_screen(game);
  const auto position = parse_whole(command);
  const auto last = static_cast<std::int64_t>(list.size()) - 1;
  // With four entries and a first_position of 1, last is 3 and 1 to 3 pass. An empty list makes
  // last -1, so no number from 0 up passes.
  if (!position || *position < first_position || *position > last) {
    notice(console, refusal);
    return this_side_again(game);
  }
  Item* item = as_item(list[static_cast<std::size_t>(*position)]);
  // A number in range can still name an entry that print_item_lines left out because it is no
  // item.
  if (!item) throw InvalidCommand{};
  pick_up(game, *item, list);
  return this_side_again(game);
}

}  // namespace cellbound
