#include "interactions/screens/item_lists.hpp"

#include <string>

#include "interactions/screens/item_list_screen.hpp"

namespace cellbound {

Next text_with_items(Game& game, SideList& list) {
  // Numbered by list position: the text holds position 0, so the items start at 1.
  return item_list_screen(game, list,
                          {.text_above = std::get<std::string>(list[0]),
                           .exact_up_to_19 = true,
                           .dashes = "-------------",  // one dash fewer than the other lists
                           .pause_after_pick_up = true,
                           .after_pick_up = Then::RoomScreen,
                           .after_no_space = Then::RoomScreen});
}

Next item_list(Game& game, SideList& list) {
  // Every entry is numbered from 1 by its place in the list.
  return item_list_screen(
      game, list, {.number_of_first = 1, .lowest_number = 1, .after_pick_up = Then::RoomScreen});
}

}  // namespace cellbound
