#pragma once

#include <memory>

#include "core/console.hpp"
#include "core/random.hpp"
#include "world/world.hpp"

namespace cellbound {

// One run of the game: the console and chance it talks to, the world in play and its state.
// The world is handed in (a new game's comes from build_world()); the game starts in its
// Cell, facing South.
struct Game {
  Game(Console& console, Random& random, std::unique_ptr<World> world_in_play);

  Console& console;
  Random& random;
  std::unique_ptr<World> world;  // the world in play; loading swaps in another
  WorldInfo state;
  VisitedFlags visited;

  Creature& hero() { return *state.hero; }
  Area& room() { return *state.active_room; }
  // The list of the current side of the current room.
  SideList& current_side() { return state.active_room->events[state.active_part]; }
};

}  // namespace cellbound
