#include "platform/platform.hpp"

namespace cellbound {

// The page tells its width in characters (the node runner, a pipe, tells none). Nobody types at
// a terminal there, so a replay runs at once.
bool shown_in_a_window() { return true; }

bool enter_pressed_within(std::chrono::milliseconds) { return false; }

}  // namespace cellbound
