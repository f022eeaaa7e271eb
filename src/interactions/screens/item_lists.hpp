#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// A side that starts with a text followed by items.
Next text_with_items(Game& game, SideList& list);
// A side that starts with an item: every entry offered for picking up.
Next item_list(Game& game, SideList& list);

}  // namespace cellbound
