/*
 * Draws the map for the current room's code and visited flags, if there is one, with a description
 * in words at hand, then returns to the room.
 */
#include "screens/map/map_screen.hpp"

#include "map/map_pictures.hpp"
#include "map/map_sentences.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

Next show(Game& game, const next::Map&) {
  game.console.print("--Map of discovered areas--");
  const int code = static_cast<int>(game.room().code);
  if (const auto picture = map_picture(code, game.visited.r)) {
    game.console.drawing(*picture, [&] { return map_in_words(code, game.visited.r); });
  }
  game.console.pause();
  return room_screen(game);
}

}  // namespace cellbound
