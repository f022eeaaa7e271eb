#pragma once

#include <exception>
#include <string>
#include <utility>

namespace cellbound {

// A step could not carry out its input; the screen loop answers with the invalid-command
// fallback and the room screen of the current room.
struct InvalidCommand : std::exception {
  InvalidCommand() = default;
  // A step that knows why it failed tells the player in one line.
  explicit InvalidCommand(std::string why) : reason(std::move(why)) {}
  const char* what() const noexcept override { return "invalid command"; }

  std::string reason;  // shown above the fallback's words; empty for a plain invalid command
};

// The console has no further line to read: the game ends quietly with status 0.
struct EndOfInput : std::exception {
  const char* what() const noexcept override { return "end of input"; }
};

}  // namespace cellbound
