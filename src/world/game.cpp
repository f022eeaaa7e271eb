#include "world/game.hpp"

#include <utility>

#include "core/room_codes.hpp"

namespace cellbound {

Game::Game(Console& console, Random& random, std::unique_ptr<World> world_in_play)
    : console(console), random(random), content(std::move(world_in_play)) {
  world.world_number = 1000;
  world.hero = content->hero;
  world.active_room = &content->room(room::cell);
  world.active_part = Side::South;
}

}  // namespace cellbound
