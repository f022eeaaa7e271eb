/*
 * Builds the game on the caller's console, runs it to its end and turns the outcome into an exit
 * status. Everything built for the game lives inside the try block. A normal end prints the
 * counted summary before the keeper hears that the session is over; an exception leaves only its
 * text to report.
 */
#include "program/play_game.hpp"

#include <exception>
#include <string>
#include <utility>

#include "content/world_content.hpp"
#include "program/hero_glance_console.hpp"
#include "program/kept_game.hpp"
#include "program/kept_game_session.hpp"
#include "program/play_observers.hpp"
#include "program/session_summary.hpp"
#include "world/game.hpp"

namespace cellbound {

namespace {

int report_internal_error(std::ostream& errors, std::string what) {
  // One line, whatever the fault's own text holds.
  for (char& c : what) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (what.empty()) what = "an unnamed fault";
  errors << "cellbound: internal error: " << what << '\n' << std::flush;
  return internal_error_status;
}

}  // namespace

int play_game(Console& console, Random& random, std::ostream& errors, GameStart start) {
  std::string fault;
  try {
    HeroGlanceConsole glancing(console);
    Game game(glancing, random, build_world());
    // The game is built on this console, so it can be followed only once both exist.
    glancing.follow(game);
    PlayObservers observers(start.keeper, start.tally);
    game.observer = &observers;
    game.undo = start.undo;
    run_with_kept_game(game, start);
    if (start.tally) print_summary(console, start.tally->figures(game, SessionTally::Clock::now()));
    if (start.keeper) start.keeper->session_ended(game);
    console.finish();
    return 0;
  } catch (const std::exception& caught) {
    fault = caught.what();
  } catch (...) {
    fault = "an exception of an unknown type";
  }
  // The game and its observers are already destroyed here; the console is finished before the
  // error line goes out.
  console.finish();
  return report_internal_error(errors, std::move(fault));
}

}  // namespace cellbound
