#include "interactions/decoration_screens.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next decoration_side(Game&, Decoration&) { throw InvalidCommand{}; }
Next decoration_with_items(Game&, Decoration&, SideList&) { throw InvalidCommand{}; }
Next lever_board(Game&, Mechanism&) { throw InvalidCommand{}; }
Next mechanism_with_items(Game&, Mechanism&, SideList&) { throw InvalidCommand{}; }

}  // namespace cellbound
