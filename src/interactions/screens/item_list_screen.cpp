/*
 * Runs one pick-up list from printing to the next screen, for a side's mixed list as well as a
 * plain list of items. The layout supplies the wording, numbering and destinations. A typed number
 * is turned back into an index and handed to `pick_up`, which shortens the list on success.
 */
#include "interactions/screens/item_list_screen.hpp"

#include <string>

#include "core/errors.hpp"
#include "interactions/screens/explore.hpp"
#include "interactions/screens/fixture_items.hpp"
#include "interactions/screens/pick_up.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

Item* item_at(const SideList& list, std::size_t index) { return as_item(list[index]); }
Item* item_at(const std::vector<Item*>& list, std::size_t index) { return list[index]; }

Next go(Game& game, Then then) {
  return then == Then::RoomScreen ? room_screen(game) : this_side_again(game);
}

Next refuse_on_cleared_screen(Game& game, std::string_view refusal) {
  notice(game.console, refusal);
  return this_side_again(game);
}

template <typename List>
Next show_items(Game& game, List& list, const ItemListLayout& layout) {
  Console& console = game.console;
  if (layout.clears) console.clear();
  if (layout.text_above) console.print(*layout.text_above);
  console.print(layout.heading);
  for (std::size_t index = 0; index < list.size(); ++index) {
    // Entries that are no items are skipped but still use up their number, so the printed numbers
    // match the index arithmetic below.
    if (const Item* item = item_at(list, index)) {
      console.print(item_line(static_cast<std::int64_t>(index) + layout.number_of_first, *item));
    }
  }
  console.print("\nEnter item number to pick it up.");
  console.print(layout.dashes);
  console.print(layout.exit_line);
  const std::string command = read_command(console);
  if (command == layout.exit_key) return go(game, layout.on_exit);

  // Three entries give 2 when counting from 0 and 3 when counting from 1.
  const std::int64_t highest = static_cast<std::int64_t>(list.size()) - 1 + layout.number_of_first;
  std::optional<std::int64_t> number;
  if (layout.exact_up_to_19) {
    number = parse_exact_number(command);
    if (!number || *number > 19) return refuse_on_cleared_screen(game, layout.refusal);
    // With three entries counted from 0, "7" ends here, while "20" is already refused above.
    if (*number < layout.number_of_first || *number > highest) throw InvalidCommand{};
  } else {
    number = parse_whole(command);
    // Has to come before the range check, which would give a 0 below `lowest_number` the ordinary
    // refusal.
    if (number == 0 && !layout.zero_refusal.empty()) {
      console.print(layout.zero_refusal);
      console.pause();
      return this_side_again(game);
    }
    if (!number || *number < layout.lowest_number || *number > highest) {
      return refuse_on_cleared_screen(game, layout.refusal);
    }
  }
  // The typed number minus the first number is the index: (3) in a list counted from 1 is index 2.
  // `lowest_number` must not lie below `number_of_first`, or the difference could turn negative
  // and wrap in the cast.
  Item* item = item_at(list, static_cast<std::size_t>(*number - layout.number_of_first));
  if (!item) throw InvalidCommand{};  // a fixture's place, not an item's
  switch (pick_up(game, *item, list)) {
    case PickUp::PickedUp:
      if (layout.pause_after_pick_up) console.pause();
      return go(game, layout.after_pick_up);
    case PickUp::Overburdened:
      return go(game, layout.after_overburdened);
    case PickUp::NoSpace:
      return go(game, layout.after_no_space);
  }
  throw InvalidCommand{};  // no other outcome exists
}

}  // namespace

Next item_list_screen(Game& game, SideList& list, const ItemListLayout& layout) {
  return show_items(game, list, layout);
}

Next item_list_screen(Game& game, std::vector<Item*>& list, const ItemListLayout& layout) {
  return show_items(game, list, layout);
}

}  // namespace cellbound
