/*
 * Before each line read and each pause, sends the hero's name, rounded hit points, maximum, level
 * and room down the console stack, or nothing until follow has set a game.
 */
#include "program/hero_glance_console.hpp"

namespace cellbound {

std::string HeroGlanceConsole::read_line() {
  tell_hero();
  return ForwardingConsole::read_line();
}

void HeroGlanceConsole::pause() {
  tell_hero();
  inner().pause();
}

void HeroGlanceConsole::drawing(std::string_view picture,
                                const std::function<std::string()>& words) {
  inner().drawing(picture, words);
}

void HeroGlanceConsole::tell_hero() {
  if (game_ == nullptr) return;
  const Creature& hero = game_->hero();
  show_hero({hero.name, hero.hitpoints.round(1).to_string(), hero.get_max_hp().to_string(),
             hero.level(), game_->room().name});
}

}  // namespace cellbound
