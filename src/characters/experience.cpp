#include "characters/experience.hpp"

namespace cellbound {

Number exp_gain(const Creature& winner, const Creature& loser) {
  const Number won = loser.experience;
  // Beating an equal or weaker being pays less with every level; a stronger one pays more
  // than it is worth.
  Number gain = winner.experience >= won ? won - Number(0.1) * won * Number(winner.level())
                                         : won - winner.experience + Number(0.5) * won;
  if (winner.xp_bonus() > Number(0)) gain = gain * winner.xp_bonus();
  return gain;
}

bool check_level_up(Number before, Number after) {
  return check_level(after) - check_level(before) >= 1;
}

}  // namespace cellbound
