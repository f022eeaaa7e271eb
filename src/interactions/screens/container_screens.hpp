/*
 * Declares the screens for a side that starts with a container.
 */
#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

Next container_menu(Game& game, Container& container);
Next container_with_floor_items(Game& game, Container& container, SideList& list);

}  // namespace cellbound
