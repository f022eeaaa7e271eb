/*
 * Takes the game back one room screen and reports how that went.
 */
#include "screens/world/undo.hpp"

#include <string>

#include <fmt/format.h>

namespace cellbound {

Next undo(Game& game) {
  UndoHistory& history = *game.undo;
  if (!history.take_back(game)) return next::Room{game.room().code, "There is nothing to undo."};
  const std::size_t left = history.steps_left();
  std::string line = left == 0
                         ? std::string("Undone: back one room screen (nothing more to undo).")
                         : fmt::format("Undone: back one room screen ({} more to undo).", left);
  // The code is read after take_back, so it names the room the game has returned to.
  return next::Room{game.room().code, std::move(line)};
}

}  // namespace cellbound
