/*
 * Settles the order of blows once, from the initiative both fighters have when the fight is set
 * up, and counts turns up to a ceiling.
 */
#include "combat/fight_instance.hpp"

#include "characters/creature.hpp"
#include "core/play_limits.hpp"

namespace cellbound {

FightInstance::FightInstance(Creature* enemy, Creature* hero, Area* room, std::int64_t serialnumber)
    : fighters{enemy, hero}, room(room), serialnumber(serialnumber) {
  // Equal initiative lets the hero strike first.
  const bool enemy_first = enemy->get_initiative() > hero->get_initiative();
  // Only these two pointers depend on initiative; fighters stays enemy first.
  fighter_one = enemy_first ? enemy : hero;
  fighter_two = enemy_first ? hero : enemy;
}

void FightInstance::count_turn() {
  if (turns < max_turns) ++turns;
}

}  // namespace cellbound
