#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The visited rooms of the current room's map section.
Next show(Game& game, const next::Map&);

}  // namespace cellbound
