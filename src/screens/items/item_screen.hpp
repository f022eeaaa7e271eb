#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// One item of the hero's inventory and what can be done with it.
Next show(Game& game, const next::ItemMenu& screen);

}  // namespace cellbound
