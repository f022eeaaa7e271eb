#pragma once

#include <functional>
#include <string>
#include <string_view>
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
  // Passed on as such, so that a console underneath that shows them its own way (told for a
  // screen reader) still does.
  void pause() override {
    if (stopped_()) throw EndOfInput{};
    inner().pause();
  }
  void drawing(std::string_view picture, const std::function<std::string()>& words) override {
    inner().drawing(picture, words);
  }

 private:
  std::function<bool()> stopped_;
};

}  // namespace cellbound
