#include "interactions/door_menus.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next plain_door(Game&, Door&) { throw InvalidCommand{}; }
Next door_with_items(Game&, Door&, SideList&) { throw InvalidCommand{}; }
Next code_door(Game&, Door&) { throw InvalidCommand{}; }
Next code_door_with_items(Game&, Door&, SideList&) { throw InvalidCommand{}; }

}  // namespace cellbound
