/*
 * Drives play as a loop over screens held in a variant. run passes the current Next to step, which
 * picks the show overload for its type, and the value returned is the next screen. A refused
 * command leads to a notice and the room screen, so play goes on.
 */
#include "program/play.hpp"

#include <string>
#include <variant>

#include <fmt/format.h>

#include "core/errors.hpp"
#include "core/ui.hpp"
#include "screens/characters/level_up.hpp"
#include "screens/combat/fight_screen.hpp"
#include "screens/items/inventory_screen.hpp"
#include "screens/items/item_screen.hpp"
#include "screens/map/map_screen.hpp"
#include "screens/saves/save_screens.hpp"
#include "screens/shrines/worship.hpp"
#include "screens/sides/explore.hpp"
#include "screens/world/options_screen.hpp"
#include "screens/world/room_screen.hpp"
#include "screens/world/start.hpp"
#include "world/game.hpp"

namespace cellbound {

namespace {

// run stops before it shows an Exit, but visit needs an overload for each alternative.
Next show(Game&, const next::Exit&) { return next::Exit{}; }

}  // namespace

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

// KeptGameChosen is not caught here: it passes through to run_with_kept_game.
void run(Game& game, Next next) {
  try {
    while (!std::holds_alternative<next::Exit>(next)) next = step(game, next);
  } catch (const EndOfInput&) {
    // No further line can be read: the game ends quietly.
  }
}

}  // namespace cellbound
