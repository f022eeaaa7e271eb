#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound {

// The player's undo: each room screen outside a fight kept in memory as the bytes of a saved
// game (write_save's, which the loader has read back), and taken back as a load reads them. A
// room screen that leaves the game as the last one did is no new step, and a fight's room
// screens are none either, so that undo after a fight goes back to before it. The oldest steps
// go first once there are more than `steps` or their bytes pass `bytes`.
class SnapshotHistory final : public UndoHistory {
 public:
  struct Bounds {
    std::size_t steps = 64;                // room screens to go back to from the newest
    std::size_t bytes = 16 * 1024 * 1024;  // all snapshots together; the newest is always kept
  };

  explicit SnapshotHistory(Bounds bounds);
  SnapshotHistory() : SnapshotHistory(Bounds{}) {}

  void room_shown(const Game& game) override;
  bool take_back(Game& game) override;
  std::size_t steps_left() const override;

  // What the snapshots hold now.
  std::size_t bytes_held() const { return bytes_; }

 private:
  void forget();
  void drop_oldest();
  void drop_newest();

  Bounds bounds_;
  std::deque<std::string> snapshots_;  // the newest last
  std::size_t bytes_ = 0;
  // The newest snapshot is the room screen that waits for a command now (none in a fight, or
  // when the game could not be written).
  bool newest_is_shown_ = false;
  // The game was just taken back: the room screen that follows shows the newest snapshot.
  bool taken_back_ = false;
};

}  // namespace cellbound
