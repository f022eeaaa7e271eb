#pragma once

#include <cstdint>

// The code of every room, by name. Codes run from 1 to count; the save record and the visited
// flags keep rooms by these codes.
namespace cellbound::room {

inline constexpr std::int64_t cell = 1;
inline constexpr std::int64_t hallway = 2;
inline constexpr std::int64_t long_gone = 3;
inline constexpr std::int64_t stash = 4;
inline constexpr std::int64_t armory = 5;
inline constexpr std::int64_t yard = 6;
inline constexpr std::int64_t sanctuary = 7;
inline constexpr std::int64_t mechanum = 8;
inline constexpr std::int64_t corridor = 9;
inline constexpr std::int64_t nursery = 10;
inline constexpr std::int64_t wilhelms_quarters = 11;
inline constexpr std::int64_t elfrides_quarters = 12;
inline constexpr std::int64_t hunger = 13;
inline constexpr std::int64_t riddle = 14;
inline constexpr std::int64_t the_stance = 15;
inline constexpr std::int64_t siegfrieds_quarters = 16;
inline constexpr std::int64_t wheel = 17;

inline constexpr int count = 17;

}  // namespace cellbound::room
