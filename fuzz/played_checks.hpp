#pragma once

// What the fuzz targets that play loaded games check as they play: the world's invariants after
// every screen, and that the game in play saves, loads and saves the same again.

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"
#include "program/play.hpp"
#include "saves/save_record.hpp"
#include "saves/save_writer.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/world_checks.hpp"
#include "world/game.hpp"

#include "lines_console.hpp"

namespace cellbound::fuzzing {

// The typed lines after the pause that follows a load.
inline LinesConsole after_loading(std::string_view typed, std::size_t most_lines) {
  LinesConsole console(typed, most_lines);
  console.type_first("");
  return console;
}

[[noreturn]] inline void fault(std::string_view what, const std::string& detail = {}) {
  std::cerr << "fuzz: " << what << (detail.empty() ? "" : ": ") << detail << '\n';
  std::abort();
}

inline void check_invariants(Game& game, std::string_view when) {
  const std::vector<std::string> broken = testing::broken_invariants(game);
  if (!broken.empty()) fault(when, broken.front());
}

inline std::string saved(const Game& game) {
  std::ostringstream out;
  try {
    write_save(game, out);
  } catch (const SaveError& error) {
    fault("a game that loaded cannot be saved again", error.what());
  }
  return out.str();
}

inline bool hero_plays_on(const Game& game) {
  const Creature& hero = game.hero();
  return hero.alive() && hero.hitpoints > Number(0);
}

// Loads a saved game into a new game: it must load, and save the same again.
inline void reload(const std::string& file, std::string_view when) {
  std::istringstream in(file);
  auto result = read_save(in);
  if (const auto* failure = std::get_if<LoadFailure>(&result)) {
    fault(std::string(when) + " does not load again", failure->reason);
  }
  LinesConsole console = after_loading("", 1);
  SeededRandom random(1);
  Game again(console, random, build_world());
  play_loaded_game(again, std::get<LoadedGame>(std::move(result)));
  if (saved(again) != file) fault(std::string(when) + ", loaded and saved again differs");
}

// Between two screens, as the game may save at any room screen: the bytes that a save of the
// game in play writes load, and the loaded game writes the same bytes again. The loader is the
// one write_save runs over them before it writes; a screen that changed nothing written is not
// loaded again, as the same bytes load the same way.
class SaveEveryScreen {
 public:
  void check(const Game& game) {
    if (!hero_plays_on(game)) return;
    std::string file;
    try {
      file = saves::encode_save({*game.world, game.state, game.visited});
    } catch (const SaveError& error) {
      fault("a game that loaded cannot be saved after a screen", error.what());
    }
    if (file == last_) return;
    auto loaded = saves::load_bytes(file);
    if (const auto* reason = std::get_if<std::string>(&loaded)) {
      fault("a game saved after a screen does not load again", *reason);
    }
    const auto& again = std::get<LoadedGame>(loaded);
    if (saves::encode_save({*again.world, again.state, again.visited}) != file) {
      fault("a game saved after a screen, loaded and saved again differs");
    }
    last_ = std::move(file);
  }

 private:
  std::string last_;
};

// What is checked when the game has ended or its lines ran out, besides the save and reload of
// its last screen: the save screen's save, loaded as the load screen loads it, or nothing more.
enum class AtTheEnd { SaveAndLoad, Nothing };

// Plays a loaded game on from its first screen until the typed lines run out or the game ends,
// checking the world and a save and reload after every screen.
inline void play_checked(Game& game, Next next, AtTheEnd at_the_end = AtTheEnd::SaveAndLoad) {
  check_invariants(game, "a world that loaded is broken");
  SaveEveryScreen saves;
  saves.check(game);
  try {
    while (!std::holds_alternative<next::Exit>(next)) {
      next = step(game, next);
      check_invariants(game, "a screen broke the world");
      saves.check(game);
    }
  } catch (const EndOfInput&) {
    // No line left: the game ends here.
  }
  if (at_the_end == AtTheEnd::SaveAndLoad && hero_plays_on(game)) {
    reload(saved(game), "a game saved at the end");
  }
}

}  // namespace cellbound::fuzzing
