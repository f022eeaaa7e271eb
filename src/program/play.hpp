#pragma once

#include <string_view>

#include "core/next.hpp"

namespace cellbound {

struct Game;

// Runs screens until the game ends: the player quits, the hero dies or no line is left to read.
void run(Game& game, Next next = next::NamePrompt{});

// Shows one screen and returns the one that follows it: the invalid-command fallback when the
// screen's step cannot carry out its input.
Next step(Game& game, const Next& next);

// Clear, "That's not a valid command." (below the reason, when the failed step gave one), pause,
// clear: then the room screen of the current room.
Next invalid_command_fallback(Game& game, std::string_view reason = {});

}  // namespace cellbound
