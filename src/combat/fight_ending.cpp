/*
 * Settles a decided fight in separate steps that share no state of their own: the names go on the
 * fight's record, the loser becomes a corpse without belongings, and the winner gains experience.
 */
#include "combat/fight_ending.hpp"

#include <fmt/format.h>

#include "characters/creature.hpp"
#include "characters/experience.hpp"
#include "items/item.hpp"

namespace cellbound {

void record_victory(FightInstance& fight, const Victory& victory) {
  fight.winner = victory.winner->name;
  fight.looser = victory.loser->name;
}

bool lay_down(Creature& loser, SideList& ground) {
  loser.status = Life::Dead;
  bool dropped = false;
  for (SlotContent& content : loser.inventory.slots) {
    Item* item = item_in(content);
    if (!item) continue;
    ground.emplace_back(item);
    // The note is appended, so an item dropped in several deaths carries one for each.
    item->description += fmt::format(" (dropped by {}).", loser.name);
    content = std::string(empty_slot);
    dropped = true;
  }
  // The marker of a two-handed weapon goes with the weapon (only a hero who dies holds one).
  if (dropped && !is_empty(loser.inventory[LHand]) && !item_in(loser.inventory[LHand])) {
    loser.inventory[LHand] = std::string(empty_slot);
  }
  loser.description = fmt::format("The corpse of {}.", loser.name);
  return dropped;
}

bool reward(Creature& winner, const Creature& loser) {
  winner.exp_before_fight = winner.experience;
  // The gain is worked out before it is added: without a bonus, 10 experience against a loser's 30
  // gives 30 - 10 + 15 = 35, so 45.
  winner.experience += exp_gain(winner, loser);
  return check_level_up(winner.exp_before_fight, winner.experience);
}

}  // namespace cellbound
