#include "program/run_program.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "console/line_counting_console.hpp"
#include "console/output_buffer.hpp"
#include "console/stopping_console.hpp"
#include "platform/platform.hpp"
#include "program/kept_game.hpp"
#include "program/kept_game_session.hpp"
#include "program/play_console.hpp"
#include "program/play_files.hpp"
#include "program/play_game.hpp"
#include "program/session_summary.hpp"
#include "saves/undo_snapshots.hpp"

namespace cellbound {

namespace {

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
  LineCountingConsole typed(terminal);
  // The seed actually used, so that a recording made without --seed replays exactly.
  const std::uint64_t seed =
      files.replay ? files.replay->summary().seed : command_line.seed.value_or(seed_from_system());
  PlayConsole::Options options;
  options.screen_reader = command_line.screen_reader;
  options.input_shown = terminal.input_echoed();
  options.seed = seed;
  // Undo is a player's, wherever the game is kept for one: piped play answers it as ever. A
  // replay plays as the game recorded did, with undo or without, wherever it runs.
  options.undo = files.replay ? files.replay->summary().undo : keeps_game();
  options.started = std::chrono::system_clock::now();
  // A listener's lines are never fitted: the screen reader takes them whole.
  options.fit_lines = shown_in_a_window() && !command_line.screen_reader;
  // A replay at a terminal is watched; into a pipe it runs at once.
  if (shown_in_a_window() && input_is_terminal()) {
    options.replay_pace = ReplayPace{command_line.replay_pace.value_or(default_replay_pace),
                                     [](std::chrono::milliseconds time) {
                                       // The screen shows in full while it waits.
                                       standard_output().flush();
                                       return enter_pressed_within(time);
                                     }};
  }
  PlayConsole console(typed, files, options, errors);
  // A player at a terminal is told what the session came to (and so is its transcript).
  std::optional<SessionTally> tally;
  if (input_is_terminal()) {
    start.tally =
        &tally.emplace([&typed] { return typed.lines_read(); }, SessionTally::Clock::now());
  }

  // Only a player's game is kept, at a terminal or in the page: piped play writes nothing.
  std::optional<GameKeeper> keeper;
  const bool kept_out = take_kept_game(keeper, start, errors, program_name);
  std::optional<SnapshotHistory> undo;
  if (options.undo) start.undo = &undo.emplace();
  // At a terminal a hang-up or Ctrl-C ends the game at its next line, as the end of input does.
  if (input_is_terminal()) {
    end_game_on_hang_up();
    end_game_on_interrupt();
  }
  StoppingConsole stopping(console.console(), [] { return hung_up() || interrupted(); });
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
    status = play_game(stopping, random, errors, std::move(start));
  }
  if (const std::error_code failure = recording_failed()) {
    errors << "cellbound: cannot write the recording: " << failure.message() << '\n' << std::flush;
    if (status == 0) status = output_error_status;
  }
  if (told) {
    const std::string line = keeper ? keeper->session_end_line() : std::string(kept_out_line);
    if (!line.empty()) errors << line << '\n' << std::flush;
  }
  if (hung_up()) return hang_up_status;
  return interrupted() ? interrupt_status : status;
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

}  // namespace cellbound
