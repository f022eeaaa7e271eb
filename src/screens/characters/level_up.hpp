#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The level-up screen: five attribute points to place.
Next show(Game& game, const next::LevelUp&);

}  // namespace cellbound
