/*
 * Draws the shared side menu and answers commands that a menu doesn't take.
 */
#include "interactions/screens/menus.hpp"

#include "core/ui.hpp"
#include "interactions/screens/explore.hpp"

namespace cellbound {

std::string read_menu_command(Console& console, std::string_view heading,
                              std::initializer_list<Option> options) {
  console.clear();
  console.print(heading);
  for (const Option& option : options) {
    // A hidden option is merely left unprinted. Its number can still be typed, so the caller
    // decides whether to accept it.
    if (option.shown) console.print(option.line);
  }
  console.print("--------------");
  console.print("(M) Main menu");
  return read_command(console);
}

Next refuse(Game& game, std::string_view message, Refusal how) {
  if (how == Refusal::Cleared) {
    notice(game.console, message);
  } else {
    game.console.print(message);
    game.console.pause();
  }
  return this_side_again(game);
}

}  // namespace cellbound
