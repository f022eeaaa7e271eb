#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "core/file_steps.hpp"
#include "platform/platform.hpp"
#include "program/kept_game_questions.hpp"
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

  // Takes the lock that makes the kept game this running game's (platform.hpp), making a missing
  // folder first, readable by its owner only.
  KeptGameLock lock() const;

  // Writes the game in play as the kept game, so that it stands complete or not at all, and
  // only once the loader has taken the very bytes that are to replace the last kept game; then
  // reads the file back, so that a kept game that cannot be read (a file of mode 000) is never
  // taken for kept. A missing folder is made first, readable by its owner only. Nothing, or why
  // the game could not be kept (a few words).
  std::optional<std::string> keep(const Game& game) const;

  // The kept game loaded, or why there is none to take up (one line).
  std::variant<LoadedGame, std::string> take_up() const;

  bool exists() const;
  void remove() const;

 private:
  std::filesystem::path folder_;
  FileSteps* steps_;
};

// Asked when the game is kept only after a choice: whether the player takes up the game kept
// earlier instead of the one in play (no answer leaves both as they are).
using KeptGameOffer = std::function<Answer(const LoadedGame& earlier)>;

// Thrown when the player takes up the game kept earlier in the middle of play: the program
// leaves the game in play and takes the kept one up.
struct KeptGameChosen : std::exception {
  const char* what() const noexcept override { return "the kept game was chosen"; }
};

// Keeps the game at every room screen outside a fight and after every load, and removes it when
// the game is completed. A game that cannot be kept is said once on `errors` (until it can be kept
// again). Made only by the game that holds the kept game's lock.
class GameKeeper final : public PlayObserver {
 public:
  // continue_command: the command that takes the kept game up, as the player can type it where
  // the game was started; empty when none can be named so.
  GameKeeper(KeptGameFile file, std::ostream& errors, std::string continue_command = {});

  void room_shown(const Game& game) override;
  void game_loaded(const Game& game) override;
  void game_completed() override;

  // A game that replays a recording, or records one, keeps nothing while `watching` says the
  // recording still plays, and nothing over a game kept earlier unless `offer` (none: never) has
  // asked the player at the first room screen after it; a player who takes the earlier game up
  // ends the game in play with KeptGameChosen.
  void keep_only_after(std::function<bool()> watching, KeptGameOffer offer);

  // The game kept earlier, when one is kept and loads; the session then ends with it kept.
  std::optional<LoadedGame> earlier_game();
  // The kept game taken up again (after a death, or chosen in play), or nothing if it no longer
  // loads.
  std::optional<LoadedGame> take_up();
  // The kept game has been taken up by --continue: it is this game's from now on.
  void continuing(const LoadedGame& kept) { remember(kept, true); }
  // Whether the game kept now is this game's own, kept as it went.
  bool kept_this_game() const { return kept_room_ && kept_by_this_game_; }

  // The session has ended, with the game as it stands now (a dead hero, a fight going on).
  void session_ended(const Game& game);
  // The line that ends a session at a terminal: where the game is kept and how to take it up;
  // empty when nothing is kept.
  std::string session_end_line() const;

 private:
  void keep(const Game& game);
  // At the first room screen that may keep: whether this game may replace the kept one.
  bool may_replace_kept_game();
  void remember(const LoadedGame& game, bool ours);

  KeptGameFile file_;
  std::ostream& errors_;
  std::string continue_command_;
  std::optional<std::string> kept_room_;  // the room of the game kept now, when one is
  bool kept_by_this_game_ = false;
  bool kept_in_fight_ = false;  // the game kept now has a fight in progress (a loaded one)
  bool failing_ = false;
  // The session ended with the hero dead or in a fight that began after the game was kept.
  bool ended_after_fight_began_ = false;
  std::function<bool()> watching_;
  KeptGameOffer offer_;
  enum class Replacing { Free, Undecided, Never } replacing_ = Replacing::Free;
};

// How the end line names the command that takes up the kept game: the program's name as the
// shell ran it, when it can be typed back as it is shown; otherwise nothing (empty).
std::string continue_command(std::string_view program_name);

}  // namespace cellbound
