#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// The fight screen of the current fight.
Next show(Game& game, const next::Fight&);

}  // namespace cellbound
