#include "core/options_screen.hpp"

#include "core/errors.hpp"

namespace cellbound {

// Not built yet: falls to the invalid-command fallback.
Next show(Game&, const next::Options&) { throw InvalidCommand{}; }
Next show(Game&, const next::Help&) { throw InvalidCommand{}; }

}  // namespace cellbound
