#include "screens/combat/fight.hpp"

#include <fmt/format.h>

#include "characters/experience.hpp"
#include "combat/hit_attempt.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"
#include "items/item.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

namespace {

// The fight's messages show every number as a real (45.0, not 45).
Number as_real(Number number) { return Number::real(number.as_double()); }

void blow(Game& game, Creature& attacker, Creature& defender) {
  const Number damage = HitAttempt{attacker, defender}.HitResult(game.random);
  // Worked out from the full damage, so a blocked blow steals as much as a hit.
  const Number lifesteal = (attacker.get_damage() * attacker.get_lifesteal()).round(1);
  defender.hitpoints -= damage;
  const Number left = as_real(defender.hitpoints.round(1));
  Console& console = game.console;
  if (damage == Number(0)) {
    console.write(fmt::format(
        "⛨ {} managed to completely block an attack from {} ({}'s remaining hitpoints: {}).",
        defender.name, attacker.name, defender.name, left));
  } else {
    console.write(fmt::format("⚔ {} hit {} for a total of {} damage ({}'s remaining hitpoints: {})",
                              attacker.name, defender.name, as_real(damage.round(1)), defender.name,
                              left));
  }
  // Stolen before the defender's death is looked at: a killing blow steals too.
  if (lifesteal > Number(0)) {
    attacker.steal_life(lifesteal);
    console.write(fmt::format("\n{} stole {} life from {}.", attacker.name, as_real(lifesteal),
                              defender.name));
  }
  console.write(" ");
  console.pause();
}

// The loser's items join the current side, in slot order, each with a note of who dropped it.
bool drop_items(Game& game, Creature& loser) {
  bool dropped = false;
  for (SlotContent& content : loser.inventory.slots) {
    Item* item = item_in(content);
    if (!item) continue;
    game.current_side().emplace_back(item);
    item->description += fmt::format(" (dropped by {}).", loser.name);
    content = std::string(empty_slot);
    dropped = true;
  }
  // The marker of a two-handed weapon goes with the weapon (only a hero who dies holds one).
  if (dropped && !is_empty(loser.inventory[LHand]) && !item_in(loser.inventory[LHand])) {
    loser.inventory[LHand] = std::string(empty_slot);
  }
  return dropped;
}

// The fight's record gets its outcome and is shown; the fight is over, and the next one will be
// recorded under a number of its own.
void close_record(Game& game, FightInstance& fight, const Creature& winner, const Creature& loser) {
  Console& console = game.console;
  notice(console, fmt::format("{} died. {} is victorious!", loser.name, winner.name));
  fight.winner = winner.name;
  fight.looser = loser.name;
  get_fight_summary(console, fight);
  console.pause();
  game.state.active_fight = nullptr;
  ++game.state.fights_count;
}

// The loser dies where the fight was, leaving what it held and its corpse.
void lay_down(Game& game, Creature& loser) {
  loser.status = Life::Dead;
  if (drop_items(game, loser)) {
    notice(game.console, fmt::format("{} dropped some items.", loser.name));
  }
  loser.description = fmt::format("The corpse of {}.", loser.name);
}

void reward(Creature& winner, const Creature& loser) {
  winner.exp_before_fight = winner.experience;
  winner.experience += exp_gain(winner, loser);
}

// A hero who won levels up or is told not; the others go back to the room.
Next after_victory(Game& game) {
  Creature& hero = game.hero();
  if (check_level_up(hero.exp_before_fight, hero.experience)) {
    notice(game.console, "-You leveled up!-");
    return next::LevelUp{};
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

Next end_fight(Game& game, FightInstance& fight, Creature& winner, Creature& loser) {
  close_record(game, fight, winner, loser);
  lay_down(game, loser);
  reward(winner, loser);
  if (&winner == &game.hero()) {
    if (game.observer) game.observer->fight_won();
    return after_victory(game);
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
  fight.count_turn();
  Creature& one = *fight.fighter_one;
  Creature& two = *fight.fighter_two;
  blow(game, one, two);
  if (two.hitpoints <= Number(0)) return end_fight(game, fight, one, two);
  blow(game, two, one);
  if (one.hitpoints <= Number(0)) return end_fight(game, fight, two, one);
  return next::Fight{};
}

Next flee(Game& game, FightInstance& fight) {
  Console& console = game.console;
  Creature& enemy = *fight.fighters[0];
  Creature& hero = game.hero();
  console.clear();
  console.write(fmt::format(
      "You turn around and start to run, but {} manages to get one more hit in before you get "
      "to safety!",
      enemy.name));
  // The full damage: no armor, no critical blow, no spread, no shield.
  hero.hitpoints -= enemy.get_damage();
  if (hero.hitpoints > Number(0)) {
    console.print(fmt::format(" You manage to escape with {} hitpoints.", hero.hitpoints.trunc()));
    console.pause();
    enemy.hitpoints = enemy.get_max_hp();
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
