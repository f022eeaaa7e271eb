#pragma once

// A game as the writer sees it, and what the writer measures of it: what the growth check
// weighs against the room a saved game has.

#include <cstddef>

#include "world/world.hpp"

namespace cellbound::saves {

// What the writer writes: a game in play, or one just read from a file.
struct GameView {
  const World& world;
  const WorldInfo& state;
  const VisitedFlags& visited;
};

struct WrittenSize {
  std::size_t bytes;  // the file as written now
  // How many bytes wider it could be written once play has changed its values: each number at
  // its widest, each reference at four digits, each state at its longer text, each slot as
  // "Empty" and each lever at "Right".
  std::size_t slack;
  std::size_t objects;  // in the file's list of objects
};

}  // namespace cellbound::saves
