#pragma once

#include "combat/fight_instance.hpp"
#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// Starts a fight of the hero against this enemy at the current side: the fight is recorded
// under the fight counter, replacing a fight fled from there, and becomes the current fight.
// The hero as the enemy is an input the step cannot carry out (InvalidCommand).
Next start_fight(Game& game, Creature& enemy);

// One turn: both fighters strike once, the faster first, unless the first blow kills.
Next fight_turn(Game& game, FightInstance& fight);

// The hero runs, taking one last unarmored blow; the enemy gets its hitpoints back.
Next flee(Game& game, FightInstance& fight);

// Clears and prints the summary of an ended fight. (The name is the game's rules'.)
void get_fight_summary(Console& console, const FightInstance& fight);

}  // namespace cellbound
