/*
 * Turns a side into its name and back; the names stand in the enum's order, since its value is the
 * index.
 */
#include "core/side.hpp"

namespace cellbound {

std::string_view side_name(Side side) {
  static constexpr std::array<std::string_view, 4> names = {"North", "West", "East", "South"};
  return names[static_cast<int>(side)];
}

std::optional<Side> side_by_name(std::string_view name) {
  for (const Side side : all_sides) {
    if (side_name(side) == name) return side;
  }
  return std::nullopt;
}

}  // namespace cellbound
