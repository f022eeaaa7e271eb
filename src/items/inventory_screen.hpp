#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// The hero's twelve slots.
Next show(Game& game, const next::Inventory&);

}  // namespace cellbound
