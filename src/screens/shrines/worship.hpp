#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// Worship at the current side; the blessing and imbuement screens.
Next show(Game& game, const next::Worship&);
Next show(Game& game, const next::Bless& screen);
Next show(Game& game, const next::Imbue& screen);

}  // namespace cellbound
