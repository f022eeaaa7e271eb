#pragma once

#include <memory>
#include <utility>

#include "core/console.hpp"
#include "core/random.hpp"
#include "world/world.hpp"

namespace cellbound {

// The world in play, owned by the game. A const game hands out a const world, so that nothing
// that only reads the game (the save writer) can change the world by accident.
class WorldInPlay {
 public:
  explicit WorldInPlay(std::unique_ptr<World> world) : world_(std::move(world)) {}
  WorldInPlay& operator=(std::unique_ptr<World> world) {
    world_ = std::move(world);
    return *this;
  }

  World* get() { return world_.get(); }
  const World* get() const { return world_.get(); }
  World* operator->() { return world_.get(); }
  const World* operator->() const { return world_.get(); }
  World& operator*() { return *world_; }
  const World& operator*() const { return *world_; }

 private:
  std::unique_ptr<World> world_;
};

// One run of the game: the console and chance it talks to, the world in play and its state.
// The world is handed in (a new game's comes from build_world()); the game starts in its
// Cell, facing South.
struct Game {
  Game(Console& console, Random& random, std::unique_ptr<World> world_in_play);

  Console& console;
  Random& random;
  WorldInPlay world;  // loading swaps in another
  WorldInfo state;
  VisitedFlags visited;

  Creature& hero() { return *world->hero; }
  const Creature& hero() const { return *world->hero; }
  Area& room() { return *state.active_room; }
  const Area& room() const { return *state.active_room; }
  // The list of the current side of the current room.
  SideList& current_side() { return room().events[state.active_part]; }
  const SideList& current_side() const { return room().events[state.active_part]; }
};

}  // namespace cellbound
