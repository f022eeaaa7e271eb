#include "platform/platform.hpp"

namespace cellbound {

// The page lays out its own lines, and a replay there runs at once.
bool output_is_terminal() { return false; }

bool enter_pressed_within(std::chrono::milliseconds) { return false; }

}  // namespace cellbound
