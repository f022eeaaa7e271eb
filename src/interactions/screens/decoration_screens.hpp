#pragma once

#include <cstddef>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

Next decoration_side(Game& game, Decoration& decoration);
Next decoration_with_items(Game& game, Decoration& decoration, SideList& list);
Next lever_board(Game& game, Mechanism& mechanism);
Next mechanism_with_items(Game& game, Mechanism& mechanism, SideList& list);

// The lever screen: moves one lever (its place in `lever_names`), then locks or unlocks the
// door by whether all four levers stand at the door's targets. Returns to the lever board.
void change_lever(Game& game, Mechanism& mechanism, std::size_t lever, Door* door);

}  // namespace cellbound
