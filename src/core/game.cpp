/*
 * Starts a game by building the content first, because the world takes its hero and starting room,
 * the cell, from it.
 */
#include "core/game.hpp"

#include "content/world_content.hpp"
#include "core/room_codes.hpp"

namespace cellbound {

Game::Game(Console& console, Random& random)
    : console(console), random(random), content(build_world()) {
  world.world_number = 1000;
  world.hero = content->hero;
  world.active_room = &content->room(room::cell);
  world.active_part = Side::South;
}

}  // namespace cellbound
