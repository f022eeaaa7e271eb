#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// A side whose first entry is a being, alive or dead.
Next being_side(Game& game, Creature& being, SideList& list);

}  // namespace cellbound
