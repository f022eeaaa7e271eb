#pragma once

// The moments fuzz target's inputs: a game saved at a moment of a real game, a NUL byte, then at
// most `most_moves` lines that the player types on from there.

#include <cstddef>

namespace cellbound::fuzzing::moments {

inline constexpr std::size_t most_moves = 32;
// A typed line longer than this is cut by the mutator: the screens' answers to long lines are
// the typed-input target's to try.
inline constexpr std::size_t longest_move = 40;

}  // namespace cellbound::fuzzing::moments
