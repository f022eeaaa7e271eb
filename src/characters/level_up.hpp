#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// The level-up screen: five attribute points to place.
Next show(Game& game, const next::LevelUp&);

}  // namespace cellbound
