#include "platform/platform.hpp"

namespace cellbound {

// The page lays out its own lines (its console flows the prose), and a replay there runs at once.
bool shown_in_a_window() { return false; }

bool errors_shown_in_a_window() { return false; }

bool enter_pressed_within(std::chrono::milliseconds) { return false; }

}  // namespace cellbound
