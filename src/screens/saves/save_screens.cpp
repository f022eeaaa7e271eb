#include "screens/saves/save_screens.hpp"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/errors.hpp"
#include "core/ui.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

constexpr std::string_view save_failed = "Save file could not be created. Try a different name!";

// The listing both screens show. A folder that is missing, is not a folder or cannot be read
// leaves nothing to list: the command falls to the invalid-command fallback, which tells why.
void show_listing(Console& console, const SaveFolder& folder) {
  const auto files = folder.files();
  if (const auto* reason = std::get_if<std::string>(&files)) throw InvalidCommand(*reason);
  console.print("Your saved games:\n");
  int number = 0;
  for (const std::string& file : std::get<std::vector<std::string>>(files)) {
    // Every name is cut by the suffix's length, whatever its end. A name is the file system's,
    // not the game's: its control characters and stray bytes are shown as '?'.
    const std::size_t kept =
        file.size() > save_suffix.size() ? file.size() - save_suffix.size() : 0;
    console.print(fmt::format("{}. {}", ++number, printable(file.substr(0, kept))));
  }
  console.print("--------");
  console.print("(B) Back to options");
}

Next load_failed(Console& console, std::string_view reason) {
  console.clear();
  console.print(reason);
  console.print("\nDid you type a correct game name? Try again.");
  console.pause();
  return next::Load{};
}

}  // namespace

Next show(Game& game, const next::Save&) { return save_screen(game, SaveFolder()); }
Next show(Game& game, const next::Load&) { return load_screen(game, SaveFolder()); }

Next save_screen(Game& game, const SaveFolder& folder) {
  return save_screen_with(game, folder, {});
}

Next save_screen_with(Game& game, const SaveFolder& folder, const SaveOptions& options) {
  Console& console = game.console;
  console.clear();
  if (!folder.exists() && !folder.create()) {
    console.print("Unable to create save folder. Please check application prohibitions!");
    console.pause();
    return next::Options{};
  }
  show_listing(console, folder);
  const std::string name = console.prompt("\nEnter save file name (or 'B' to go back): ");
  if (name == "B" || name == "b") return next::Options{};
  const auto failed = [&] {
    notice(console, save_failed);
    return next::Save{};
  };
  if (!is_safe_save_name(name)) return failed();
  const std::string file_name = name + std::string(save_suffix);
  // Asked of the file system, not of the listing: a Windows file system takes "ann" for "Ann",
  // and anything under the name counts, listed or not (a link, a pipe). A folder cannot be
  // replaced at all.
  const SaveFolder::Entry entry = folder.entry(file_name);
  if (entry == SaveFolder::Entry::Folder) return failed();
  if (entry != SaveFolder::Entry::None) {
    console.clear();
    if (read_command(console, "The file already exists. Do you want to overwrite it (y/n)? ") !=
        "y") {
      notice(console, "Please choose a different file name.");
      return next::Save{};
    }
  }
  std::ostringstream record;
  try {
    write_save(game, record, options);
  } catch (const SaveError& error) {
    notice(console, fmt::format("Save file could not be created: {}.", error.what()));
    return next::Save{};
  }
  const SaveFolder::WriteResult written = folder.write(file_name, record.str());
  if (!written.written && !written.reason.empty()) {
    notice(console, fmt::format("Save file could not be created: {}", written.reason));
    return next::Save{};
  }
  if (!written.written) return failed();
  notice(console, fmt::format("Current game has been saved as '{}'.", shown_name(name)));
  return next::Options{};
}

Next load_screen(Game& game, const SaveFolder& folder) {
  Console& console = game.console;
  show_listing(console, folder);
  const std::string name = console.prompt("\nEnter name of game to load (or 'B' to go back): ");
  if (name == "B" || name == "b") return next::Options{};
  if (!is_safe_save_name(name)) {
    return load_failed(console,
                       fmt::format("No saved game can have that name: {}", save_name_rules()));
  }
  SaveFolder::ReadResult file = folder.read(name + std::string(save_suffix));
  if (!file.bytes) return load_failed(console, file.reason);
  std::istringstream in(*std::move(file.bytes));
  auto loaded = read_save(in);
  if (auto* failure = std::get_if<LoadFailure>(&loaded))
    return load_failed(console, failure->reason);
  return play_loaded_game(game, std::get<LoadedGame>(std::move(loaded)));
}

Next play_loaded_game(Game& game, LoadedGame loaded) {
  put_in_play(game, std::move(loaded));
  if (game.observer) game.observer->game_loaded(game);
  notice(game.console, "The game has now been loaded.");
  return next::Options{};
}

}  // namespace cellbound
