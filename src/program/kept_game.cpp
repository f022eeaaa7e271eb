#include "program/kept_game.hpp"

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
  if (result.written) return std::nullopt;
  if (!result.reason.empty()) return result.reason;
  return fmt::format("'{}' cannot be written", printable(utf8_from_path(path())));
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

GameKeeper::GameKeeper(KeptGameFile file, std::ostream& errors)
    : file_(std::move(file)), errors_(errors) {}

void GameKeeper::keep(const Game& game) {
  if (auto failure = file_.keep(game)) {
    if (!failing_) {
      errors_ << "cellbound: the game could not be kept for 'cellbound --continue': " << *failure
              << '\n'
              << std::flush;
    }
    failing_ = true;
    return;
  }
  failing_ = false;
  kept_room_ = game.room().name;
  kept_in_fight_ = game.state.active_fight != nullptr;
}

// Not while a fight goes on (the room screen shows between its turns): the game kept stays the
// one from before the fight, so that a hero who dies in it goes back to the room before it.
void GameKeeper::room_shown(const Game& game) {
  if (!game.state.active_fight) keep(game);
}

void GameKeeper::game_loaded(const Game& game) { keep(game); }

void GameKeeper::game_completed() {
  file_.remove();
  kept_room_.reset();
}

std::string GameKeeper::earlier_game_notice() {
  auto earlier = file_.take_up();
  const auto* loaded = std::get_if<LoadedGame>(&earlier);
  if (!loaded) return {};
  kept_room_ = loaded->state.active_room->name;
  kept_in_fight_ = loaded->state.active_fight != nullptr;
  return "A game is kept: to take it up, press Ctrl-C and run 'cellbound --continue'.";
}

void GameKeeper::session_ended(const Game& game) {
  ended_after_fight_began_ =
      !kept_in_fight_ && (game.hero().hitpoints <= Number(0) || game.state.active_fight != nullptr);
}

std::string GameKeeper::session_end_line() const {
  if (!kept_room_) return {};
  const std::string room = printable(*kept_room_);
  if (ended_after_fight_began_) {
    return fmt::format(
        "cellbound: your game is kept as it was in room {}, before the fight; run 'cellbound "
        "--continue' to take it up.",
        room);
  }
  return fmt::format(
      "cellbound: your game is kept in room {}; run 'cellbound --continue' to take it up.", room);
}

}  // namespace cellbound
