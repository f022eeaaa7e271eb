#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// The visited rooms of the current room's map section.
Next show(Game& game, const next::Map&);

}  // namespace cellbound
