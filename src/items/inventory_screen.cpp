#include "items/inventory_screen.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::Inventory&) { throw InvalidCommand{}; }

}  // namespace cellbound
