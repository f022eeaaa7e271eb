/*
 * Words an item's list line and sets up the shared list screen for items behind a fixture.
 */
#include "interactions/screens/fixture_items.hpp"

#include <fmt/format.h>

#include "interactions/screens/item_list_screen.hpp"

namespace cellbound {

std::string item_line(std::int64_t number, const Item& item) {
  return fmt::format("({}) {} {}", number, item.name, item.item_descr());
}

Next fixture_item_list(Game& game, SideList& list, std::int64_t first_position,
                       std::string_view refusal) {
  // `number_of_first` stays 0, so numbers equal list positions: with the fixture at 0, the first
  // item is (1).
  return item_list_screen(game, list, {.lowest_number = first_position, .refusal = refusal});
}

}  // namespace cellbound
