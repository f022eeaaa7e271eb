#include "program/play.hpp"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "console/line_counting_console.hpp"
#include "console/output_buffer.hpp"
#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "platform/platform.hpp"
#include "program/hero_glance_console.hpp"
#include "program/play_console.hpp"
#include "program/play_files.hpp"
#include "program/play_observers.hpp"
#include "program/session_summary.hpp"
#include "saves/undo_snapshots.hpp"
#include "screens/characters/level_up.hpp"
#include "screens/combat/fight_screen.hpp"
#include "screens/fixtures/explore.hpp"
#include "screens/items/inventory_screen.hpp"
#include "screens/items/item_screen.hpp"
#include "screens/map/map_screen.hpp"
#include "screens/saves/save_screens.hpp"
#include "screens/shrines/worship.hpp"
#include "screens/world/options_screen.hpp"
#include "screens/world/room_screen.hpp"
#include "screens/world/start.hpp"

namespace cellbound {

namespace {

Next show(Game&, const next::Exit&) { return next::Exit{}; }

int report_internal_error(std::ostream& errors, std::string what) {
  // One line, whatever the fault's own text holds.
  for (char& c : what) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (what.empty()) what = "an unnamed fault";
  errors << "cellbound: internal error: " << what << '\n' << std::flush;
  return internal_error_status;
}

// The kept game for --continue, or the one line that says why there is none.
std::variant<LoadedGame, std::string> kept_game_to_continue() {
  const std::optional<std::filesystem::path> folder = kept_game_folder();
  if (!folder) {
    return std::string("no game is kept to continue: this system names no folder for it");
  }
  return KeptGameFile(*folder).take_up();
}

// A game, played through the consoles that the command line stacks on the real one.
int play(const CommandLine& command_line, std::ostream& errors) {
  GameStart start;
  if (command_line.continue_kept) {
    auto kept = kept_game_to_continue();
    if (const auto* none = std::get_if<std::string>(&kept)) {
      errors << "cellbound: " << *none << '\n' << std::flush;
      return 1;
    }
    start.taken_up = std::get<LoadedGame>(std::move(kept));
  }
  auto opened = open_play_files(command_line);
  if (const auto* error = std::get_if<std::string>(&opened)) {
    errors << "cellbound: " << *error << '\n' << std::flush;
    return 2;
  }
  PlayFiles& files = *std::get<std::unique_ptr<PlayFiles>>(opened);
  for (const std::string& warning : files.warnings) {
    errors << "cellbound: warning: " << warning << '\n' << std::flush;
  }

  Console& terminal = standard_console();
  LineCountingConsole typed(terminal);
  // The seed actually used, so that a recording made without --seed replays exactly.
  const std::uint64_t seed =
      files.replay ? files.replay->summary().seed : command_line.seed.value_or(seed_from_system());
  const PlayConsole::Options options{command_line.screen_reader, terminal.input_echoed(), seed,
                                     std::chrono::system_clock::now()};
  PlayConsole console(typed, files, options, errors);
  // A player at a terminal is told what the session came to (and so is its transcript).
  std::optional<SessionTally> tally;
  if (input_is_terminal()) {
    start.tally =
        &tally.emplace([&typed] { return typed.lines_read(); }, SessionTally::Clock::now());
  }

  // Only a player's game is kept, at a terminal or in the page: piped play writes nothing.
  std::optional<GameKeeper> keeper;
  const std::optional<std::filesystem::path> kept_folder =
      keeps_game() ? kept_game_folder() : std::nullopt;
  if (kept_folder) {
    start.keeper = &keeper.emplace(KeptGameFile(*kept_folder), errors);
    end_game_on_hang_up();
  }
  // Undo is a player's, wherever the game is kept for one: piped play answers it as ever. A
  // recording is a player's game, so a replay undoes what the player undid, wherever it runs.
  std::optional<SnapshotHistory> undo;
  if (keeps_game() || files.replay) start.undo = &undo.emplace();
  // The page shows its own controls for the kept game; a terminal is told in words.
  const bool told = keeper && input_is_terminal();
  if (told && !start.taken_up) start.notice = keeper->earlier_game_notice();

  // A recording that fails ends the game at the next line it would have kept (its first line
  // failing, before the game starts): a fault report that lacks its last moves would mislead.
  const auto recording_failed = [&] {
    return files.recording ? files.recording->failure() : std::error_code();
  };
  int status = 0;
  if (!recording_failed()) {
    SeededRandom random(seed);
    status = play_game(console.console(), random, errors, std::move(start));
  }
  if (const std::error_code failure = recording_failed()) {
    errors << "cellbound: cannot write the recording: " << failure.message() << '\n' << std::flush;
    if (status == 0) status = output_error_status;
  }
  if (told) {
    if (const std::string line = keeper->session_end_line(); !line.empty()) {
      errors << line << '\n' << std::flush;
    }
  }
  return hung_up() ? hang_up_status : status;
}

}  // namespace

int run_program(const CommandLine& command_line, std::ostream& errors) {
  if (command_line.action != CommandLine::Action::Play) {
    const int status = answer(command_line, standard_output(), errors);
    errors.flush();
    return status;
  }
  // What the game has written comes out before anything said on `errors`, as it would have been
  // seen: a word said at a screen is not written above it, where the screen's clear would wipe it.
  std::ostream* const tied = errors.tie(&standard_output());
  const int status = play(command_line, errors);
  errors.tie(tied);
  return status;
}

Next invalid_command_fallback(Game& game, std::string_view reason) {
  notice(game.console,
         reason.empty() ? std::string(not_valid) : fmt::format("{}\n{}", reason, not_valid));
  game.console.clear();
  return room_screen(game);
}

Next step(Game& game, const Next& next) {
  try {
    return std::visit([&](const auto& screen) { return show(game, screen); }, next);
  } catch (const InvalidCommand& invalid) {
    return invalid_command_fallback(game, invalid.reason);
  }
}

void run(Game& game, Next next) {
  try {
    while (!std::holds_alternative<next::Exit>(next)) next = step(game, next);
  } catch (const EndOfInput&) {
    // No further line can be read: the game ends quietly.
  }
}

int play_game(Console& console, Random& random, std::ostream& errors, GameStart start) {
  std::string fault;
  try {
    HeroGlanceConsole glancing(console);
    Game game(glancing, random, build_world());
    glancing.follow(game);
    PlayObservers observers(start.keeper, start.tally);
    game.observer = &observers;
    game.undo = start.undo;
    if (start.taken_up) {
      // As a load does, without a word: the game goes on at the room screen where it was kept.
      game.world = std::move(start.taken_up->world);
      game.state = std::move(start.taken_up->state);
      game.visited = start.taken_up->visited;
      console.set_size();
      run(game, next::Room{game.room().code});
    } else {
      run(game, next::NamePrompt{std::move(start.notice)});
    }
    if (start.tally) print_summary(console, start.tally->figures(game, SessionTally::Clock::now()));
    if (start.keeper) start.keeper->session_ended(game);
    console.finish();
    return 0;
  } catch (const std::exception& caught) {
    fault = caught.what();
  } catch (...) {
    fault = "an exception of an unknown type";
  }
  console.finish();
  return report_internal_error(errors, std::move(fault));
}

}  // namespace cellbound
