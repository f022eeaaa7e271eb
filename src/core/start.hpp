#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// The name prompt that opens a game: the hero takes the typed line as its name.
Next show(Game& game, const next::NamePrompt&);

}  // namespace cellbound
