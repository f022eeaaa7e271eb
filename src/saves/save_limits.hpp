#pragma once

#include <cstddef>
#include <cstdint>

#include "core/play_limits.hpp"

namespace cellbound {

// What a saved game may hold, far above anything a game in play reaches. A file past these
// limits is not one of ours.
inline constexpr std::size_t max_save_bytes = 2 * 1024 * 1024;
inline constexpr std::size_t max_text_bytes = 16 * 1024;
inline constexpr int max_save_nesting = 32;
// A game's file holds a few thousand values in a few hundred lists and objects.
inline constexpr std::size_t max_save_values = 500'000;
inline constexpr std::size_t max_save_containers = 100'000;

// A game holds about a hundred objects; each side, container and the fight records a few
// entries at most.
inline constexpr std::int64_t max_objects = 4096;
inline constexpr std::size_t max_list_entries = 1024;
// An item has an effect or two, a readable a few pages.
inline constexpr std::size_t max_effects = 64;
inline constexpr std::size_t max_pages = 64;

// Bounds on the numbers a saved game may hold: far beyond anything play reaches, and small
// enough that nothing the rules work out after a load leaves the 64-bit range. A being wears
// eight items, and an item's effects of one key add up to at most their bound, so the largest
// value worked out from a being, its maximum hitpoints (20 + 5 * strength) * (1 + hp effect),
// stays below 10^11. Armor is bounded lower: above 100 a blow heals its defender, and
// hitpoints that blows or lifesteal raise turn after turn would need billions of turns to
// leave the range.
inline constexpr std::int64_t max_amount = 1'000'000;     // attributes, item values, effects
inline constexpr std::int64_t max_count = 1'000'000'000;  // counters and fight numbers
// Play raises experience by each fight won (the reader checks that the fights left fit); it raises
// hitpoints and a fight's turns without end, and stops at their bounds (core/play_limits.hpp).
inline constexpr std::int64_t max_experience = 1'000'000'000'000'000;
inline constexpr std::int64_t max_door_hp = 1'000'000'000'000;  // a door's lock may be unbreakable
inline constexpr std::int64_t max_armor = 1'000;                // an armor piece's armor value
// The effects the game gives as fractions (lifesteal 0.1 is 10 %) add up to at most 100 an item.
inline constexpr std::int64_t max_fraction_effect = 100;

}  // namespace cellbound
