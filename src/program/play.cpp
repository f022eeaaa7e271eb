#include "program/play.hpp"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "console/output_buffer.hpp"
#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "platform/platform.hpp"
#include "program/play_console.hpp"
#include "program/kept_game_questions.hpp"
#include "program/play_files.hpp"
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

// The kept game for --continue, or the one line that says why there is none. The game takes the
// kept game's lock first, so that it never takes up a game that is being played elsewhere; one
// that keeps nothing lets go of it again.
std::variant<LoadedGame, std::string> kept_game_to_continue() {
  const std::optional<std::filesystem::path> folder = kept_game_folder();
  if (!folder) {
    return std::string("no game is kept to continue: this system names no folder for it");
  }
  const KeptGameFile file(*folder);
  if (!file.exists()) return file.take_up();
  const KeptGameLock lock = file.lock();
  if (lock.held == KeptGameLock::Held::Elsewhere) {
    return std::string(
        "the kept game belongs to a game being played elsewhere: end that game to continue it");
  }
  if (lock.held == KeptGameLock::Held::Failed) {
    return "the kept game cannot be continued: " + lock.failure;
  }
  auto kept = file.take_up();
  if (!keeps_game()) unlock_kept_game();
  return kept;
}

// How a game at a terminal offers the game kept earlier. A new game asks before the name prompt,
// and a death asks to go back to before the fight. A replay keeps nothing while the recording
// plays, and asks at the first room screen after it; a recording leaves an earlier game alone,
// for the recording could not show it taken up.
void offer_kept_game(const CommandLine& command_line, PlayConsole& console, GameKeeper& keeper,
                     GameStart& start) {
  start.takes_back_deaths = !command_line.record;
  if (!command_line.replay && !command_line.record) {
    start.offers_kept_game = !start.taken_up;
    return;
  }
  KeptGameOffer offer;
  if (!command_line.record) {
    offer = [&console](const LoadedGame& earlier) {
      return ask_to_take_up(console.console(), earlier);
    };
  } else if (!command_line.replay) {
    if (const std::optional<LoadedGame> earlier = keeper.earlier_game()) {
      start.notice = fmt::format("A game is kept ({}): a recorded game leaves it as it is.",
                                 kept_game_named(*earlier));
    }
  }
  keeper.keep_only_after([&console] { return console.replaying(); }, std::move(offer));
}

// Said above the name prompt and at the end by a game that another running game keeps out.
constexpr std::string_view kept_elsewhere =
    "The kept game belongs to a game being played elsewhere: this game will not be kept.";
constexpr std::string_view not_kept_line =
    "cellbound: this game was not kept: the kept game belongs to a game being played elsewhere.";

// A game, played through the consoles that the command line stacks on the real one.
int play(const CommandLine& command_line, std::ostream& errors, std::string_view program_name) {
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
  // The seed actually used, so that a recording made without --seed replays exactly.
  const std::uint64_t seed =
      files.replay ? files.replay->summary().seed : command_line.seed.value_or(seed_from_system());
  const PlayConsole::Options options{command_line.screen_reader, terminal.input_echoed(), seed,
                                     std::chrono::system_clock::now()};
  PlayConsole console(terminal, files, options, errors);

  // Only a player's game is kept, at a terminal or in the page: piped play writes nothing. Of
  // games played at once, the first keeps its game and the others keep nothing.
  std::optional<GameKeeper> keeper;
  bool kept_out = false;
  if (const auto kept_folder = keeps_game() ? kept_game_folder() : std::nullopt) {
    KeptGameFile file(*kept_folder);
    const KeptGameLock lock = file.lock();
    if (lock.held == KeptGameLock::Held::ByThisGame) {
      start.keeper = &keeper.emplace(std::move(file), errors, continue_command(program_name));
      end_game_on_hang_up();
    } else if (lock.held == KeptGameLock::Held::Elsewhere) {
      kept_out = true;
      start.notice = kept_elsewhere;
    } else {
      start.notice = fmt::format("This game cannot be kept: {}.", lock.failure);
    }
  }
  // The page shows its own controls for the kept game; a terminal is told in words.
  const bool told = (keeper || kept_out) && input_is_terminal();
  if (keeper && told) offer_kept_game(command_line, console, *keeper, start);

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
    const std::string line = keeper ? keeper->session_end_line() : std::string(not_kept_line);
    if (!line.empty()) errors << line << '\n' << std::flush;
  }
  return hung_up() ? hang_up_status : status;
}

}  // namespace

int run_program(const CommandLine& command_line, std::ostream& errors,
                std::string_view program_name) {
  if (command_line.action != CommandLine::Action::Play) {
    const int status = answer(command_line, standard_output(), errors);
    errors.flush();
    return status;
  }
  // What the game has written comes out before anything said on `errors`, as it would have been
  // seen: a word said at a screen is not written above it, where the screen's clear would wipe it.
  std::ostream* const tied = errors.tie(&standard_output());
  const int status = play(command_line, errors, program_name);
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

namespace {

// The kept game becomes the game in play, as a load does without a word: it goes on at the room
// screen where it was kept.
Next resume(Game& game, LoadedGame kept) {
  game.world = std::move(kept.world);
  game.state = std::move(kept.state);
  game.visited = kept.visited;
  game.console.set_size();
  return next::Room{game.room().code};
}

// The first screen: the game taken up, or the one kept earlier if the player takes it up, or the
// name prompt.
Next opening(Game& game, GameStart& start) {
  if (start.taken_up) return resume(game, *std::move(start.taken_up));
  if (start.offers_kept_game && start.keeper) {
    if (std::optional<LoadedGame> earlier = start.keeper->earlier_game()) {
      game.console.set_size();
      game.console.clear();
      switch (ask_to_take_up(game.console, *earlier)) {
        case Answer::Yes:
          return resume(game, *std::move(earlier));
        case Answer::None:
          return next::Exit{};
        case Answer::No:
          break;
      }
    }
  }
  return next::NamePrompt{std::move(start.notice)};
}

// After the hero's death: the game kept before the fight, if the player takes it back.
std::optional<Next> after_death(Game& game, GameKeeper& keeper) {
  if (game.hero().hitpoints > Number(0) || !keeper.kept_this_game()) return std::nullopt;
  if (ask_to_take_back_death(game.console) != Answer::Yes) return std::nullopt;
  std::optional<LoadedGame> kept = keeper.take_up();
  if (!kept) return std::nullopt;
  Next next = resume(game, *std::move(kept));
  if (game.observer) game.observer->death_taken_back();
  return next;
}

// Runs the game from its first screen, and on with the kept game whenever the player takes it up.
void run_with_kept_game(Game& game, GameStart& start) {
  std::optional<Next> next = opening(game, start);
  while (next) {
    Next screen = *std::move(next);
    next.reset();
    try {
      run(game, std::move(screen));
    } catch (const KeptGameChosen&) {
      if (std::optional<LoadedGame> kept = start.keeper->take_up()) {
        next = resume(game, *std::move(kept));
      }
      continue;
    }
    if (start.takes_back_deaths && start.keeper) next = after_death(game, *start.keeper);
  }
}

}  // namespace

int play_game(Console& console, Random& random, std::ostream& errors, GameStart start) {
  std::string fault;
  try {
    Game game(console, random, build_world());
    game.observer = start.keeper;
    run_with_kept_game(game, start);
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
