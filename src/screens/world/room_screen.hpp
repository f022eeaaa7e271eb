#pragma once

#include <optional>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The hub of the game: the current room's menu.
Next show(Game& game, const next::Room& screen);

// The room screen of the current room, where nearly every screen leads back to.
inline Next room_screen(Game& game) { return next::Room{game.room().code}; }

// What happens on every visit to a room before its screen is drawn. Returns the screen that
// takes over instead of the room screen (the ending, entering the Wheel), if any.
std::optional<Next> room_event(Game& game, Area& room);

// Every side of the current room with what lies there, then a pause.
void look_around(Game& game);

}  // namespace cellbound
