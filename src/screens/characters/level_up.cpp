/*
 * Places level-up points one per screen: a valid choice raises one base attribute of the hero and
 * returns this screen with one point fewer, until the last point leads back to the room.
 */
#include "screens/characters/level_up.hpp"

#include <fmt/format.h>

#include "characters/experience.hpp"
#include "core/ui.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

Next show(Game& game, const next::LevelUp& screen) {
  Console& console = game.console;
  Creature& hero = game.hero();
  console.clear();
  console.print("Current attribute points:");
  // The base values, without what items add.
  console.print(fmt::format("(1) Strength: \t\t{}", hero.strength));
  console.print(fmt::format("(2) Agility: \t\t{}", hero.agility));
  console.print(fmt::format("(3) Intelligence: \t{}\n", hero.intelligence));
  console.print(fmt::format("Points left to allocate: {}", screen.points_left));
  console.print("Choose attribute to allocate 1 point.");
  // Compared as typed: " 1" is no choice.
  const std::string choice = console.prompt("Attribute: ");
  // Points into the hero, so the increment below changes the creature itself; null stands for any
  // other input, which costs no point.
  std::int64_t* attribute = choice == "1"   ? &hero.strength
                            : choice == "2" ? &hero.agility
                            : choice == "3" ? &hero.intelligence
                                            : nullptr;
  if (!attribute) {
    notice(console, "That's not a correct attribute choice.");
    return screen;
  }
  ++*attribute;
  // With 2 points left the screen returns with 1; with 1 left, that was the last.
  if (screen.points_left > 1) return next::LevelUp{screen.points_left - 1};
  return room_screen(game);
}

}  // namespace cellbound
