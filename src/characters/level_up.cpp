#include "characters/level_up.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::LevelUp&) { throw InvalidCommand{}; }

}  // namespace cellbound
