/*
 * Puts the yes-or-no questions about the kept game through one shared loop, which leaves the
 * meaning of each answer to the caller.
 */
#include "program/kept_game_questions.hpp"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "characters/creature.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

Answer ask(Console& console, std::string_view question) {
  print_prose(console, question);
  try {
    while (true) {
      const std::string answer = read_command(console, ">");
      if (answer == "y" || answer.empty()) return Answer::Yes;
      if (answer == "n") return Answer::No;
      console.print("Please answer y or n.");
    }
  } catch (const EndOfInput&) {
    // The end of input is turned into an answer here instead of unwinding the game: opening then
    // exits, and after_death lets the session end.
    return Answer::None;
  }
}

}  // namespace

std::string kept_game_named(const LoadedGame& kept) {
  const Creature& hero = *kept.world->hero;
  return fmt::format("{}, level {}, in room {}", printable(hero.name), hero.level(),
                     printable(kept.state.active_room->name));
}

Answer ask_to_take_up(Console& console, const LoadedGame& kept) {
  return ask(console, fmt::format("A game is kept: {}. Take it up? (y/n)", kept_game_named(kept)));
}

Answer ask_to_take_back_death(Console& console) {
  // The question would otherwise stand below the last screen; ask_to_take_up leaves any clearing
  // to its caller.
  console.clear();
  return ask(console, "Continue from before the fight? (y/n)");
}

}  // namespace cellbound
