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

struct Game;

// What the program is told of the moments of play that matter beyond the game itself (keeping
// the game for the next session). The screens tell it without knowing what it does.
class PlayObserver {
 public:
  // The room screen of the current room is drawn and waits for a command: the game can be taken
  // up again here.
  virtual void room_shown(const Game& game) = 0;
  // A saved game has just become the game in play.
  virtual void game_loaded(const Game& game) = 0;
  // The hero has reached the end of the game.
  virtual void game_completed() = 0;
  // The hero's death has been taken back: the game goes on from the game kept before the fight.
  virtual void death_taken_back() {}

 protected:
  ~PlayObserver() = default;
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
  PlayObserver* observer = nullptr;  // none: nobody outside the game is told anything

  Creature& hero() { return *world->hero; }
  const Creature& hero() const { return *world->hero; }
  Area& room() { return *state.active_room; }
  const Area& room() const { return *state.active_room; }
  // The list of the current side of the current room.
  SideList& current_side() { return room().events[state.active_part]; }
  const SideList& current_side() const { return room().events[state.active_part]; }
};

}  // namespace cellbound
