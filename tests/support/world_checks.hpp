#pragma once

#include <string>
#include <vector>

#include "world/game.hpp"

namespace cellbound::testing {

// Everything that should hold in any state a game can reach, whatever was typed: each item
// stands in one place only (the well water excepted, which may stand several times), slots
// hold items or markers, a two-handed marker only beside its weapon, the hero stands at no side
// and is no fight's enemy. Returns what is wrong.
std::vector<std::string> broken_invariants(Game& game);

}  // namespace cellbound::testing
