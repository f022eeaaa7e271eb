#include "screens/combat/fight.hpp"

#include <fmt/format.h>

#include "characters/experience.hpp"
#include "combat/fight_ending.hpp"
#include "combat/fight_turn.hpp"
#include "combat/flight.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

namespace {

// The fight's messages show every number as a real (45.0, not 45).
Number as_real(Number number) { return Number::real(number.as_double()); }

void show_blow(Console& console, const Strike& blow) {
  const std::string& attacker = blow.attacker->name;
  const std::string& defender = blow.defender->name;
  const Number left = as_real(blow.hitpoints_left.round(1));
  if (blow.damage == Number(0)) {
    console.write(fmt::format(
        "⛨ {} managed to completely block an attack from {} ({}'s remaining hitpoints: {}).",
        defender, attacker, defender, left));
  } else {
    console.write(fmt::format("⚔ {} hit {} for a total of {} damage ({}'s remaining hitpoints: {})",
                              attacker, defender, as_real(blow.damage.round(1)), defender, left));
  }
  if (blow.lifesteal > Number(0)) {
    console.write(
        fmt::format("\n{} stole {} life from {}.", attacker, as_real(blow.lifesteal), defender));
  }
  console.write(" ");
  console.pause();
}

// The fight's record gets its outcome and is shown; the fight is over, and the next one will be
// recorded under a number of its own.
void close_record(Game& game, FightInstance& fight, const Victory& victory) {
  Console& console = game.console;
  notice(console,
         fmt::format("{} died. {} is victorious!", victory.loser->name, victory.winner->name));
  record_victory(fight, victory);
  get_fight_summary(console, fight);
  console.pause();
  game.state.active_fight = nullptr;
  ++game.state.fights_count;
}

// A hero who won levels up or is told not; the others go back to the room.
Next after_victory(Game& game, bool leveled_up) {
  if (leveled_up) {
    notice(game.console, "-You leveled up!-");
    return next::LevelUp{level_up_points};
  }
  notice(game.console, "You did not level up.");
  return room_screen(game);
}

Next hero_died(Console& console) {
  console.clear();
  console.print("† You died †\n");
  console.print("Press enter to quit the game.");
  console.pause();
  return next::Exit{};
}

Next end_fight(Game& game, FightInstance& fight, const Victory& victory) {
  close_record(game, fight, victory);
  Creature& loser = *victory.loser;
  if (lay_down(loser, game.current_side())) {
    notice(game.console, fmt::format("{} dropped some items.", loser.name));
  }
  const bool leveled_up = reward(*victory.winner, loser);
  if (victory.winner == &game.hero()) {
    if (game.observer) game.observer->fight_won();
    return after_victory(game, leveled_up);
  }
  if (&loser == &game.hero()) return hero_died(game.console);
  return room_screen(game);
}

}  // namespace

Next start_fight(Game& game, Creature& enemy) {
  // The hero never fights itself, whatever stands at a side.
  if (&enemy == &game.hero()) throw InvalidCommand{};
  WorldInfo& world = game.state;
  const auto serialnumber = static_cast<std::int64_t>(world.fights_dict.size());
  FightInstance* fight = game.world->add_fight(
      std::make_unique<FightInstance>(&enemy, &game.hero(), world.active_room, serialnumber));
  // A fight fled from is replaced in the records and nothing refers to it any more.
  if (const auto old = world.fights_dict.find(world.fights_count); old != world.fights_dict.end()) {
    game.world->remove_fight(old->second);
  }
  world.fights_dict[world.fights_count] = fight;
  world.active_fight = fight;
  return next::Fight{};
}

Next fight_turn(Game& game, FightInstance& fight) {
  game.console.clear();
  FightTurn turn(fight);
  while (const std::optional<Strike> blow = turn.next_blow(game.random)) {
    show_blow(game.console, *blow);
  }
  if (turn.victory()) return end_fight(game, fight, *turn.victory());
  return next::Fight{};
}

Next flee(Game& game, FightInstance& fight) {
  Console& console = game.console;
  Creature& enemy = *fight.fighters[0];
  console.clear();
  console.write(fmt::format(
      "You turn around and start to run, but {} manages to get one more hit in before you get "
      "to safety!",
      enemy.name));
  const Flight flight = run_from(enemy, game.hero());
  if (flight.escaped) {
    console.print(
        fmt::format(" You manage to escape with {} hitpoints.", flight.hitpoints_left.trunc()));
    console.pause();
    game.state.active_fight = nullptr;
    if (game.observer) game.observer->fight_fled();
    return room_screen(game);
  }
  console.clear();
  console.print(
      fmt::format(" You died and {}'s was the last face you saw in this life. RIP.", enemy.name));
  console.print("Press enter to quit the game.");
  console.pause();
  return next::Exit{};
}

void get_fight_summary(Console& console, const FightInstance& fight) {
  console.clear();
  console.print("----Fight summary----");
  console.print(fmt::format("Fight serialnumber: {}\nWinner: {}\nLooser: {}\nTurns: {}",
                            fight.serialnumber, fight.winner.value_or(""),
                            fight.looser.value_or(""), fight.turns));
  console.print("---------------------");
}

}  // namespace cellbound
