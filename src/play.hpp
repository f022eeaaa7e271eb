#pragma once

#include "core/game.hpp"
#include "core/next.hpp"

namespace cellbound {

// Runs screens until the game ends; returns the exit status (always 0).
int run(Game& game, Next next = next::NamePrompt{});

// Clear, "That's not a valid command.", pause, clear: then the room screen of the current room.
Next invalid_command_fallback(Game& game);

}  // namespace cellbound
