#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/number.hpp"
#include "core/room_codes.hpp"
#include "world/game.hpp"

namespace cellbound {

// What a player's session came to, for the lines that end it.
struct SessionFigures {
  std::chrono::seconds played{0};
  std::size_t lines_typed = 0;
  int rooms_seen = 0;  // of room::count
  int fights_won = 0;
  int fights_fled = 0;
  int deaths_taken_back = 0;
  std::int64_t level = 1;
  Number experience{0};
};

// The summary's lines: a heading, then time played, lines typed, rooms seen of all, fights won
// and fled, deaths taken back, the hero's level and experience.
std::vector<std::string> summary_lines(const SessionFigures& figures);

// "45 s", "12 min 05 s", "2 h 07 min".
std::string played_text(std::chrono::seconds played);

// Gathers the figures as the game tells them. A room counts as seen once its room screen is
// drawn or a game that has seen it is loaded or taken back, and stays seen whatever is undone;
// the Wheel, which has no room screen, once the game is completed. Fights count as they end,
// also those an undo takes back.
class SessionTally final : public PlayObserver {
 public:
  using Clock = std::chrono::steady_clock;

  // `lines_typed` counts the player's lines so far; the session's time runs from `started`.
  SessionTally(std::function<std::size_t()> lines_typed, Clock::time_point started);

  void room_shown(const Game& game) override { see(game); }
  void game_loaded(const Game& game) override { see(game); }
  void game_completed() override { seen_[VisitedFlags::index(room::wheel)] = true; }
  void death_taken_back() override { ++figures_.deaths_taken_back; }
  void fight_won() override { ++figures_.fights_won; }
  void fight_fled() override { ++figures_.fights_fled; }

  // The figures of the session that ends now, with the game as it stands.
  SessionFigures figures(const Game& game, Clock::time_point now) const;

 private:
  void see(const Game& game);

  std::function<std::size_t()> lines_typed_;
  Clock::time_point started_;
  std::array<bool, room::count> seen_{};
  SessionFigures figures_;
};

// Prints the summary below the game's last screen: a blank line, then its lines. Nothing when
// the console can no longer be written (a terminal that has gone).
void print_summary(Console& console, const SessionFigures& figures);

}  // namespace cellbound
