/*
 * Declares the options screen and the help screen reached from it.
 */
#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

Next show(Game& game, const next::Options&);
Next show(Game& game, const next::Help&);

}  // namespace cellbound
