/*
 * Declares the screens for a side that starts with a decoration or a mechanism, alone or with
 * items.
 */
#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

Next decoration_side(Game& game, Decoration& decoration);
Next decoration_with_items(Game& game, Decoration& decoration, SideList& list);
Next lever_board(Game& game, Mechanism& mechanism);
Next mechanism_with_items(Game& game, Mechanism& mechanism, SideList& list);

}  // namespace cellbound
