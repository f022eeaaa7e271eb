#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "console/forwarding_console.hpp"
#include "console/replay_console.hpp"

namespace cellbound {

// How a replay is watched at a terminal: each replayed line is shown with the screen it answers
// for a while before the game reads on, so that a person can follow the game.
struct ReplayPace {
  std::chrono::milliseconds each_line;
  // Waits up to the time given for the player to press Enter, and drops what was typed with it:
  // whether Enter was pressed.
  std::function<bool(std::chrono::milliseconds)> wait_for_enter;
};

// The pace of a replay at a terminal unless the command line sets one.
inline constexpr std::chrono::milliseconds default_replay_pace{1000};

// A replay at its pace: after each replayed line the game waits, until the time has passed or the
// player presses Enter, which lets the rest of the recording run at once. The first wait says so
// on `notices`. Once the recording hands over to the keyboard, nothing waits any more.
class ReplayPaceConsole final : public ForwardingConsole {
 public:
  ReplayPaceConsole(ReplayConsole& replay, ReplayPace pace, std::ostream& notices);
  std::string read_line() override;

 private:
  ReplayConsole& replay_;
  ReplayPace pace_;
  std::ostream& notices_;
  bool told_ = false;
};

}  // namespace cellbound
