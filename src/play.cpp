/*
 * Runs the game as a chain of screens: step shows the one that a Next holds, and what that returns
 * is shown next, until an Exit. Exceptions are sorted by level. An InvalidCommand is handled in
 * step and play goes on, EndOfInput ends the loop in run, and other faults reach play_game, which
 * reports them and returns the error status.
 */
#include "play.hpp"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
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

// Needed because the visitor in step must compile for every alternative; run stops before it shows
// an Exit.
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

}  // namespace

// Whichever screen refused the command, play resumes at the room.
Next invalid_command_fallback(Game& game, std::string_view reason) {
  notice(game.console, reason.empty() ? std::string(not_valid)
                                      : fmt::format("{}\n{}", reason, not_valid));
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

int play_game(Console& console, Random& random, std::ostream& errors) {
  // Copied out of the handler, since the exception that owns the text may end with it, and the
  // report waits until the console is finished.
  std::string fault;
  try {
    Game game(console, random, build_world());
    // Returns normally at the end of input too, so that also gives status 0.
    run(game);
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
