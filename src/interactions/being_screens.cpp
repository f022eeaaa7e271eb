#include "interactions/being_screens.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Beings are met once fights exist; until then the side falls to the invalid-command fallback.
Next being_side(Game&, Creature&, SideList&) { throw InvalidCommand{}; }

}  // namespace cellbound
