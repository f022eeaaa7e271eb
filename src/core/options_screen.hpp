/*
 * Declares the options and help screens, chosen by the second argument's type.
 */
#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

Next show(Game& game, const next::Options&);
Next show(Game& game, const next::Help&);

}  // namespace cellbound
