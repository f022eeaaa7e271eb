#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// A side whose first entry is a being, alive or dead.
Next being_side(Game& game, Creature& being, SideList& list);

}  // namespace cellbound
