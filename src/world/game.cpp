/*
 * Starts a run on a ready-built world.
 */
#include "world/game.hpp"

#include <utility>

#include "core/room_codes.hpp"

namespace cellbound {

Game::Game(Console& console, Random& random, std::unique_ptr<World> world_in_play)
    : console(console), random(random), world(std::move(world_in_play)) {
  state.world_number = 1000;
  // Uses the member: world_in_play is empty after the move.
  state.active_room = &world->room(room::cell);
  state.active_part = Side::South;
}

}  // namespace cellbound
