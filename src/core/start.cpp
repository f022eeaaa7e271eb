#include "core/start.hpp"

namespace cellbound {

Next show(Game& game, const next::NamePrompt&) {
  game.console.clear();
  game.console.print("Your name:");
  // Taken exactly as typed: an empty line gives an empty name.
  game.hero().name = game.console.prompt(">");
  game.world.active_part = Side::South;
  return next::Room{&game.content->room(1)};
}

}  // namespace cellbound
