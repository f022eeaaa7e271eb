#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cellbound {

// The four sides of a room, in the game's order.
enum class Side { North, West, East, South };
inline constexpr std::array<Side, 4> all_sides = {Side::North, Side::West, Side::East, Side::South};

std::string_view side_name(Side side);
std::optional<Side> side_by_name(std::string_view name);

}  // namespace cellbound
