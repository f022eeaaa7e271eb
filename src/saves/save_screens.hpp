/*
 * Two show overloads, told apart by next::Save and next::Load.
 */
#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

Next show(Game& game, const next::Save&);
Next show(Game& game, const next::Load&);

}  // namespace cellbound
