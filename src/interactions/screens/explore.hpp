#pragma once

#include "core/next.hpp"
#include "world/game.hpp"
#include "world/screens/room_screen.hpp"

namespace cellbound {

// Explores a side of the current room: it becomes the current side, and the kinds of its
// first entries pick the side screen. (The name is the game's rules', though it changes the game.)
Next get_interaction(Game& game, Area& room, Side side);

Next show(Game& game, const next::Explore& screen);

// "This side again": the current side of the current room, explored anew.
inline Next this_side_again(Game& game) { return next::Explore{game.world.active_part}; }

}  // namespace cellbound
