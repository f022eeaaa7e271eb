#include "program/kept_game.hpp"

#include <algorithm>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "saves/save_folder.hpp"

namespace cellbound {

namespace fs = std::filesystem;

namespace {

// Makes the folder and any missing folder above it, each readable by its owner only: a kept
// game is the player's alone. Nothing, or why it cannot be made.
std::optional<std::string> make_private_folder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return std::nullopt;
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) {
    if (auto failure = make_private_folder(parent)) return failure;
  }
  if (!fs::create_directory(folder, error)) {
    // Another game may have made it at the same moment.
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) return std::nullopt;
    return fmt::format("the folder '{}' cannot be made: {}", printable(utf8_from_path(folder)),
                       error ? error.message() : "something else stands there");
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  return std::nullopt;
}

}  // namespace

KeptGameFile::KeptGameFile(fs::path folder, FileSteps* steps)
    : folder_(std::move(folder)), steps_(steps) {}

fs::path KeptGameFile::path() const { return folder_ / path_from_utf8(kept_game_file_name); }

KeptGameLock KeptGameFile::lock() const {
  if (auto failure = make_private_folder(folder_)) {
    return {KeptGameLock::Held::Failed, *std::move(failure)};
  }
  return lock_kept_game(folder_);
}

std::optional<std::string> KeptGameFile::keep(const Game& game) const {
  std::ostringstream written;
  try {
    write_save(game, written);
  } catch (const SaveError& error) {
    return std::string(error.what());
  }
  // write_save has had the loader read these very bytes: a game it would refuse is never kept.
  std::string bytes = std::move(written).str();
  if (auto failure = make_private_folder(folder_)) return failure;
  const SaveFolder folder(folder_, steps_);
  const SaveFolder::WriteResult result = folder.write(std::string(kept_game_file_name), bytes);
  const std::string shown = printable(utf8_from_path(path()));
  if (!result.written) {
    if (!result.reason.empty()) return result.reason;
    return fmt::format("'{}' cannot be written", shown);
  }
  // The new file keeps the permissions of the one it replaced, which may let nobody read it.
  const SaveFolder::ReadResult back = folder.read(std::string(kept_game_file_name));
  if (!back.bytes) return fmt::format("'{}' cannot be read back: {}", shown, back.reason);
  if (*back.bytes != bytes) return fmt::format("'{}' reads back other bytes", shown);
  return std::nullopt;
}

std::variant<LoadedGame, std::string> KeptGameFile::take_up() const {
  const SaveFolder folder(folder_, steps_);
  const std::string shown = printable(utf8_from_path(path()));
  if (folder.entry(std::string(kept_game_file_name)) == SaveFolder::Entry::None) {
    return fmt::format("no game is kept to continue ('{}' is not there)", shown);
  }
  SaveFolder::ReadResult file = folder.read(std::string(kept_game_file_name));
  if (!file.bytes) return "the kept game cannot be continued: " + file.reason;
  std::istringstream in(*std::move(file.bytes));
  auto loaded = read_save(in);
  if (auto* failure = std::get_if<LoadFailure>(&loaded)) {
    return fmt::format("the kept game '{}' cannot be continued: {}", shown, failure->reason);
  }
  return std::get<LoadedGame>(std::move(loaded));
}

bool KeptGameFile::exists() const {
  return SaveFolder(folder_, steps_).entry(std::string(kept_game_file_name)) !=
         SaveFolder::Entry::None;
}

void KeptGameFile::remove() const {
  std::error_code ignored;
  fs::remove(path(), ignored);
}

GameKeeper::GameKeeper(KeptGameFile file, std::ostream& errors, std::string continue_command)
    : file_(std::move(file)), errors_(errors), continue_command_(std::move(continue_command)) {}

void GameKeeper::remember(const LoadedGame& game, bool ours) {
  kept_room_ = game.state.active_room->name;
  kept_by_this_game_ = ours;
  kept_in_fight_ = game.state.active_fight != nullptr;
}

void GameKeeper::keep(const Game& game) {
  if (auto failure = file_.keep(game)) {
    if (!failing_) {
      errors_ << "cellbound: the game could not be kept: " << *failure << '\n' << std::flush;
      // What stands there now is what the end line speaks of: an earlier game, or nothing.
      auto standing = file_.take_up();
      if (const auto* loaded = std::get_if<LoadedGame>(&standing)) {
        remember(*loaded, kept_by_this_game_);
      } else {
        kept_room_.reset();
      }
    }
    failing_ = true;
    return;
  }
  failing_ = false;
  kept_room_ = game.room().name;
  kept_by_this_game_ = true;
  kept_in_fight_ = game.state.active_fight != nullptr;
}

void GameKeeper::keep_only_after(std::function<bool()> watching, KeptGameOffer offer) {
  watching_ = std::move(watching);
  offer_ = std::move(offer);
  replacing_ = Replacing::Undecided;
}

bool GameKeeper::may_replace_kept_game() {
  if (replacing_ != Replacing::Undecided) return replacing_ == Replacing::Free;
  if (watching_ && watching_()) return false;
  std::optional<LoadedGame> earlier = earlier_game();
  const Answer answer = !earlier ? Answer::No : offer_ ? offer_(*earlier) : Answer::None;
  if (answer == Answer::Yes) throw KeptGameChosen{};
  replacing_ = answer == Answer::No ? Replacing::Free : Replacing::Never;
  return replacing_ == Replacing::Free;
}

// Not while a fight goes on (the room screen shows between its turns): the game kept stays the
// one from before the fight, so that a hero who dies in it goes back to the room before it.
void GameKeeper::room_shown(const Game& game) {
  if (!game.state.active_fight && may_replace_kept_game()) keep(game);
}

void GameKeeper::game_loaded(const Game& game) {
  if (may_replace_kept_game()) keep(game);
}

void GameKeeper::game_completed() {
  // A game that leaves an earlier kept game alone leaves it at its ending too.
  if (replacing_ != Replacing::Free) return;
  file_.remove();
  kept_room_.reset();
}

std::optional<LoadedGame> GameKeeper::earlier_game() {
  auto earlier = file_.take_up();
  auto* loaded = std::get_if<LoadedGame>(&earlier);
  if (!loaded) return std::nullopt;
  remember(*loaded, false);
  return std::move(*loaded);
}

std::optional<LoadedGame> GameKeeper::take_up() {
  auto kept = file_.take_up();
  auto* loaded = std::get_if<LoadedGame>(&kept);
  if (!loaded) return std::nullopt;
  remember(*loaded, true);
  // The game taken up is this game's from now on.
  replacing_ = Replacing::Free;
  return std::move(*loaded);
}

void GameKeeper::session_ended(const Game& game) {
  ended_after_fight_began_ =
      kept_by_this_game_ && !kept_in_fight_ &&
      (game.hero().hitpoints <= Number(0) || game.state.active_fight != nullptr);
}

std::string GameKeeper::session_end_line() const {
  if (!kept_room_) return {};
  const std::string room = printable(*kept_room_);
  const std::string how = continue_command_.empty()
                              ? std::string("start the game again to take it up")
                              : fmt::format("run '{} --continue' to take it up", continue_command_);
  if (ended_after_fight_began_) {
    return fmt::format("cellbound: your game is kept as it was in room {}, before the fight; {}.",
                       room, how);
  }
  return fmt::format("cellbound: your game is kept in room {}; {}.", room, how);
}

std::string continue_command(std::string_view program_name) {
  // Only what a shell takes as it stands: a name with blanks, quotes or other signs would need
  // quoting that the player might not type back.
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '/' || c == '-' || c == '+' || c == ',';
  };
  if (program_name.empty() || program_name.front() == '-' ||
      !std::all_of(program_name.begin(), program_name.end(), plain)) {
    return {};
  }
  return std::string(program_name);
}

}  // namespace cellbound
