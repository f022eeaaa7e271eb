#pragma once

#include <cstdint>

namespace cellbound {

// The highest that play takes the counters it raises without end: a fight's turns, one by one,
// and hitpoints, by lifesteal blow after blow. A saved game holds them up to these, and play
// stops raising them there, so that every game that loads can be saved again however long it
// plays on. No game comes near them: millions of turns from the most a saved game holds.
inline constexpr std::int64_t max_turns = 100'000'000'000'000'000;
inline constexpr std::int64_t max_hitpoints = 100'000'000'000'000'000;

}  // namespace cellbound
