/*
 * Passes each event a game reports to two observer slots, in the order given to the constructor.
 * Every override wraps its own call in a lambda and leaves the loop over the slots to one shared
 * helper.
 */
#pragma once

#include <array>

#include "world/game.hpp"

namespace cellbound {

// Tells every one of a few observers (those that are there) what the game tells one.
class PlayObservers final : public PlayObserver {
 public:
  PlayObservers(PlayObserver* first, PlayObserver* second) : each_{first, second} {}

  void room_shown(const Game& game) override {
    tell([&](PlayObserver& observer) { observer.room_shown(game); });
  }
  void game_loaded(const Game& game) override {
    tell([&](PlayObserver& observer) { observer.game_loaded(game); });
  }
  void game_completed() override {
    tell([](PlayObserver& observer) { observer.game_completed(); });
  }
  void death_taken_back() override {
    tell([](PlayObserver& observer) { observer.death_taken_back(); });
  }
  void fight_won() override {
    tell([](PlayObserver& observer) { observer.fight_won(); });
  }
  void fight_fled() override {
    tell([](PlayObserver& observer) { observer.fight_fled(); });
  }

 private:
  template <typename Call>
  void tell(const Call& call) {
    for (PlayObserver* observer : each_) {
      // Either slot may be null, as when a game has no keeper or no tally.
      if (observer) call(*observer);
    }
  }

  // Borrowed pointers: the observers must outlive this object.
  std::array<PlayObserver*, 2> each_;
};

}  // namespace cellbound
