#include "screens/map/map_screen.hpp"

#include "map/map_pictures.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

Next show(Game& game, const next::Map&) {
  game.console.print("--Map of discovered areas--");
  if (const auto picture = map_picture(static_cast<int>(game.room().code), game.visited.r)) {
    game.console.print(*picture);
  }
  game.console.pause();
  return room_screen(game);
}

}  // namespace cellbound
