#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The four door menus: with or without a code lock, with or without items lying at the door.
Next plain_door(Game& game, Door& door);
Next door_with_items(Game& game, Door& door, SideList& list);
Next code_door(Game& game, Door& door);
Next code_door_with_items(Game& game, Door& door, SideList& list);

}  // namespace cellbound
