#pragma once

#include <functional>
#include <string>
#include <utility>

#include "console/forwarding_console.hpp"
#include "core/errors.hpp"

namespace cellbound {

// Ends the game at its next line once the session is to stop (the terminal hung up, the player
// pressed Ctrl-C), whatever the game is doing: lines typed ahead and a recording still to
// replay are left unread, and the game ends as at the end of input.
class StoppingConsole final : public ForwardingConsole {
 public:
  StoppingConsole(Console& inner, std::function<bool()> stopped)
      : ForwardingConsole(inner), stopped_(std::move(stopped)) {}

  std::string read_line() override {
    if (stopped_()) throw EndOfInput{};
    return inner().read_line();
  }

 private:
  std::function<bool()> stopped_;
};

}  // namespace cellbound
