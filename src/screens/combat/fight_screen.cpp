/*
 * Draws the fight menu, reads one command and passes the current fight to a turn or an escape;
 * opening the inventory leaves the fight current, and an unknown command shows the menu again.
 */
#include "screens/combat/fight_screen.hpp"

#include "core/errors.hpp"
#include "core/ui.hpp"
#include "screens/combat/fight.hpp"

namespace cellbound {

Next show(Game& game, const next::Fight&) {
  Console& console = game.console;
  console.clear();
  console.print("-Fight menu-");
  console.print("--------------");
  const std::string command =
      read_command(console, "(H) Hit enemy\n(I) Inventory\n(F) Flee\n\nCommand: ");
  // Looked at before any command is weighed, so without a current fight even (I) ends in
  // InvalidCommand.
  FightInstance* current = game.state.active_fight;
  if (!current) throw InvalidCommand{};  // nothing to fight: the fight ended elsewhere
  if (command == "h" || command == "1") return fight_turn(game, *current);
  if (command == "i" || command == "2") return next::Inventory{};
  if (command == "f" || command == "3") return flee(game, *current);
  notice(console, not_valid);
  return next::Fight{};
}

}  // namespace cellbound
