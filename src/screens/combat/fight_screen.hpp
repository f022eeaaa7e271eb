#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The fight screen of the current fight.
Next show(Game& game, const next::Fight&);

}  // namespace cellbound
