/*
 * Turns a session's tally into the text that ends it. The game's events feed SessionTally;
 * figures() completes a copy of the tally with what is read only when asked for (elapsed time,
 * lines typed, the hero's level and experience), and print_summary prints the lines that
 * summary_lines words from it.
 */
#include "program/session_summary.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.hpp"

namespace cellbound {

// Parts are cut, not rounded: 59 s stays "59 s", and 7620 s gives 7620 / 3600 = 2 and 7620 % 3600
// / 60 = 7, so "2 h 07 min".
std::string played_text(std::chrono::seconds played) {
  const auto seconds = played.count();
  if (seconds < 60) return fmt::format("{} s", seconds);
  if (seconds < 3600) return fmt::format("{} min {:02} s", seconds / 60, seconds % 60);
  return fmt::format("{} h {:02} min", seconds / 3600, seconds % 3600 / 60);
}

std::vector<std::string> summary_lines(const SessionFigures& figures) {
  return {
      "----Your game----",
      fmt::format("Time played: {}", played_text(figures.played)),
      fmt::format("Lines typed: {}", figures.lines_typed),
      fmt::format("Rooms seen: {} of {}", figures.rooms_seen, room::count),
      fmt::format("Fights won: {}, fled: {}", figures.fights_won, figures.fights_fled),
      fmt::format("Deaths taken back: {}", figures.deaths_taken_back),
      fmt::format("Level: {}, experience: {}", figures.level, figures.experience),
      "------------------",
  };
}

SessionTally::SessionTally(std::function<std::size_t()> lines_typed, Clock::time_point started)
    : lines_typed_(std::move(lines_typed)), started_(started) {}

void SessionTally::see(const Game& game) {
  for (std::size_t i = 0; i < seen_.size(); ++i) seen_[i] = seen_[i] || game.visited.r[i];
}

SessionFigures SessionTally::figures(const Game& game, Clock::time_point now) const {
  // Works on a copy, so the running counts stay as they are and the figures can be asked for again
  // later.
  SessionFigures figures = figures_;
  figures.played = std::chrono::duration_cast<std::chrono::seconds>(now - started_);
  figures.lines_typed = lines_typed_();
  figures.rooms_seen = static_cast<int>(std::count(seen_.begin(), seen_.end(), true));
  figures.level = game.hero().level();
  figures.experience = game.hero().experience.trunc();  // as the status sheet shows it
  return figures;
}

void print_summary(Console& console, const SessionFigures& figures) {
  try {
    console.print("");
    for (const std::string& line : summary_lines(figures)) console.print(line);
  } catch (const EndOfInput&) {
    // Nobody is there to read it.
  }
}

}  // namespace cellbound
