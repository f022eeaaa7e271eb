#pragma once

#include <exception>

namespace cellbound {

// A step could not carry out its input; the screen loop answers with the invalid-command
// fallback and the room screen of the current room.
struct InvalidCommand : std::exception {
  const char* what() const noexcept override { return "invalid command"; }
};

// The console has no further line to read: the game ends quietly with status 0.
struct EndOfInput : std::exception {
  const char* what() const noexcept override { return "end of input"; }
};

}  // namespace cellbound
