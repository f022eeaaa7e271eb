#pragma once

#include <optional>

#include "combat/fight_instance.hpp"
#include "combat/strike.hpp"
#include "core/random.hpp"

namespace cellbound {

// The fighter who struck the killing blow and the one who fell.
struct Victory {
  Creature* winner;
  Creature* loser;
};

// One turn of a fight, a blow at a time, so that each blow is seen before the next is struck:
// the first fighter strikes, then the second unless the first blow killed.
class FightTurn {
 public:
  // The turn counts from its start.
  explicit FightTurn(FightInstance& fight);

  // The turn's next blow, struck; nothing once the turn is over.
  std::optional<Strike> next_blow(Random& random);
  // Once a blow has killed, who won; the fight ends with the turn.
  const std::optional<Victory>& victory() const { return victory_; }

 private:
  FightInstance& fight_;
  int blows_ = 0;
  std::optional<Victory> victory_;
};

}  // namespace cellbound
