#pragma once

#include <cstddef>
#include <cstdint>

namespace cellbound {

// What a saved game may hold, far above anything a game in play reaches. A file past these
// limits is not one of ours.
inline constexpr std::size_t max_save_bytes = 2 * 1024 * 1024;
inline constexpr std::size_t max_text_bytes = 16 * 1024;
inline constexpr int max_save_nesting = 32;

// A game holds about a hundred objects; each side, container and the fight records a few
// entries at most.
inline constexpr std::int64_t max_objects = 4096;
inline constexpr std::size_t max_list_entries = 1024;

// Bounds on the numbers a saved game may hold: far beyond anything play reaches.
inline constexpr std::int64_t max_amount = 1'000'000;           // attributes, item values, effects
inline constexpr std::int64_t max_count = 1'000'000'000;        // hitpoints, experience, counters
inline constexpr std::int64_t max_door_hp = 1'000'000'000'000;  // a door's lock may be unbreakable

}  // namespace cellbound
