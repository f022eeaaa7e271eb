#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// One item of the hero's inventory and what can be done with it.
Next show(Game& game, const next::ItemMenu& screen);

}  // namespace cellbound
