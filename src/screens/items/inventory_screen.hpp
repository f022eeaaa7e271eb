#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The hero's twelve slots.
Next show(Game& game, const next::Inventory&);

}  // namespace cellbound
