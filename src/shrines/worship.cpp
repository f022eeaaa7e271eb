#include "shrines/worship.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::Worship&) { throw InvalidCommand{}; }
Next show(Game&, const next::Bless&) { throw InvalidCommand{}; }
Next show(Game&, const next::Imbue&) { throw InvalidCommand{}; }

}  // namespace cellbound
