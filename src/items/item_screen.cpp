#include "items/item_screen.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::ItemMenu&) { throw InvalidCommand{}; }

}  // namespace cellbound
