#pragma once

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The name prompt that opens a game: sets the console's size, and the hero takes the typed line
// as its name. A line that a terminal would act on instead of showing (a control character or
// text that is not UTF-8) or one longer than max_name_bytes is refused in one line and asked
// again.
Next show(Game& game, const next::NamePrompt&);

}  // namespace cellbound
