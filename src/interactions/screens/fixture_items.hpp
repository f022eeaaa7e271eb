#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// "({}) {} {}": an item's number in a list, its name and its one-line description.
std::string item_line(std::int64_t number, const Item& item);

// The items lying behind a fixture (a door, a decoration, the levers, a container's floor or a
// dead being's door): "You find the following items:", numbered by list position from
// `first_position`. "m" leads to the room screen; a number picks an item up, after which this
// side comes again whatever the outcome; anything else is refused with `refusal`.
Next fixture_item_list(Game& game, SideList& list, std::int64_t first_position,
                       std::string_view refusal);

}  // namespace cellbound
