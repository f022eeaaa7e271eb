#include "interactions/container_screens.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next container_menu(Game&, Container&) { throw InvalidCommand{}; }
Next container_with_floor_items(Game&, Container&, SideList&) { throw InvalidCommand{}; }

}  // namespace cellbound
