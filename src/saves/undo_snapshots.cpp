#include "saves/undo_snapshots.hpp"

#include <sstream>
#include <utility>
#include <variant>

namespace cellbound {

SnapshotHistory::SnapshotHistory(Bounds bounds) : bounds_(bounds) {}

void SnapshotHistory::room_shown(const Game& game) {
  if (taken_back_) {
    taken_back_ = false;
    return;
  }
  newest_is_shown_ = false;
  if (game.state.active_fight) return;
  std::ostringstream written;
  try {
    write_save(game, written);
  } catch (const SaveError&) {
    // A step that cannot be kept: going back past it would skip it unseen.
    forget();
    return;
  }
  std::string bytes = std::move(written).str();
  newest_is_shown_ = true;
  if (!snapshots_.empty() && snapshots_.back() == bytes) return;
  bytes_ += bytes.size();
  snapshots_.push_back(std::move(bytes));
  while (snapshots_.size() > bounds_.steps + 1 ||
         (bytes_ > bounds_.bytes && snapshots_.size() > 1)) {
    drop_oldest();
  }
}

bool SnapshotHistory::take_back(Game& game) {
  if (steps_left() == 0) return false;
  std::istringstream in(snapshots_[snapshots_.size() - (newest_is_shown_ ? 2 : 1)]);
  auto loaded = read_save(in);
  auto* earlier = std::get_if<LoadedGame>(&loaded);
  if (!earlier) {
    // Not to be: write_save had the loader read these very bytes before they were kept.
    forget();
    return false;
  }
  if (newest_is_shown_) drop_newest();
  put_in_play(game, std::move(*earlier));
  newest_is_shown_ = true;  // by the room screen that follows
  taken_back_ = true;
  return true;
}

std::size_t SnapshotHistory::steps_left() const {
  return newest_is_shown_ ? snapshots_.size() - 1 : snapshots_.size();
}

void SnapshotHistory::forget() {
  snapshots_.clear();
  bytes_ = 0;
  newest_is_shown_ = false;
}

void SnapshotHistory::drop_oldest() {
  bytes_ -= snapshots_.front().size();
  snapshots_.pop_front();
}

void SnapshotHistory::drop_newest() {
  bytes_ -= snapshots_.back().size();
  snapshots_.pop_back();
}

}  // namespace cellbound
