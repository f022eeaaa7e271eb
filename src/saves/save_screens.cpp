#include "saves/save_screens.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::Save&) { throw InvalidCommand{}; }
Next show(Game&, const next::Load&) { throw InvalidCommand{}; }

}  // namespace cellbound
