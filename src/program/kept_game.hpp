#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "core/file_steps.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound {

// The kept game's file, the same name on every system, in the folder the platform names.
inline constexpr std::string_view kept_game_file_name = "kept.sav";

// The game kept between sessions for `cellbound --continue`: a saved game in a folder of its
// own, never in "Saved games".
class KeptGameFile {
 public:
  explicit KeptGameFile(std::filesystem::path folder, FileSteps* steps = nullptr);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path path() const;

  // Writes the game in play as the kept game, so that it stands complete or not at all, and
  // only once the loader has taken the very bytes that are to replace the last kept game.
  // A missing folder is made first, readable by its owner only. Nothing, or why the game could
  // not be kept (a few words); the last kept game then stays as it was.
  std::optional<std::string> keep(const Game& game) const;

  // The kept game loaded, or why there is none to take up (one line).
  std::variant<LoadedGame, std::string> take_up() const;

  bool exists() const;
  void remove() const;

 private:
  std::filesystem::path folder_;
  FileSteps* steps_;
};

// Keeps the game at every room screen outside a fight and after every load, and removes it when
// the game is completed. A game that cannot be kept is said once on `errors` (until it can be kept
// again).
class GameKeeper final : public PlayObserver {
 public:
  GameKeeper(KeptGameFile file, std::ostream& errors);

  void room_shown(const Game& game) override;
  void game_loaded(const Game& game) override;
  void game_completed() override;

  // The line above the name prompt when an earlier game is kept and loads; empty otherwise.
  std::string earlier_game_notice();
  // The session has ended, with the game as it stands now (a dead hero, a fight going on).
  void session_ended(const Game& game);
  // The line that ends a session at a terminal: where the game is kept and how to take it up;
  // empty when nothing is kept.
  std::string session_end_line() const;

 private:
  void keep(const Game& game);

  KeptGameFile file_;
  std::ostream& errors_;
  std::optional<std::string> kept_room_;  // the room of the game kept now, when one is
  bool kept_in_fight_ = false;  // the game kept now has a fight in progress (a loaded one)
  bool failing_ = false;
  // The session ended with the hero dead or in a fight that began after the game was kept.
  bool ended_after_fight_began_ = false;
};

}  // namespace cellbound
