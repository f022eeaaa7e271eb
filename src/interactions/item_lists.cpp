#include "interactions/item_lists.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next text_with_items(Game&, SideList&) { throw InvalidCommand{}; }
Next item_list(Game&, SideList&) { throw InvalidCommand{}; }

}  // namespace cellbound
