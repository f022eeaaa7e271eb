#include "play.hpp"

#include "characters/level_up.hpp"
#include "combat/fight_screen.hpp"
#include "core/errors.hpp"
#include "core/options_screen.hpp"
#include "core/room_screen.hpp"
#include "core/start.hpp"
#include "core/ui.hpp"
#include "interactions/explore.hpp"
#include "items/inventory_screen.hpp"
#include "items/item_screen.hpp"
#include "map/map_screen.hpp"
#include "saves/save_screens.hpp"
#include "shrines/worship.hpp"

namespace cellbound {

namespace {

Next show(Game&, const next::Exit&) { return next::Exit{}; }

}  // namespace

Next invalid_command_fallback(Game& game) {
  notice(game.console, not_valid);
  game.console.clear();
  return room_screen(game);
}

int run(Game& game, Next next) {
  try {
    while (!std::holds_alternative<next::Exit>(next)) {
      try {
        next = std::visit([&](const auto& screen) { return show(game, screen); }, next);
      } catch (const InvalidCommand&) {
        next = invalid_command_fallback(game);
      }
    }
  } catch (const EndOfInput&) {
    // No further line can be read: the game ends quietly.
  }
  return 0;
}

}  // namespace cellbound
