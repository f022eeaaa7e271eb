#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/room_codes.hpp"

namespace cellbound {

// The picture of the visited rooms of the map section that `room_code` belongs to, starting with
// its line break (so it begins with a blank line), or nullopt when no picture applies
// (a room outside the sections, or no table row holds). visited[c - 1] is the visited flag of
// room code c. The picture has no line break at its end: the map screen prints it as one line.
std::optional<std::string> map_picture(int room_code, const std::array<bool, room::count>& visited);

// The name ("A1".."C4") of the picture that map_picture draws, or nullopt when it draws none.
std::optional<std::string_view> map_picture_name(int room_code,
                                                 const std::array<bool, room::count>& visited);

// The picture by its name ("A1".."A9", "B1".."B14", "C1".."C4"); for tests and the golden file.
// Throws std::invalid_argument for any other name.
std::string map_picture_by_name(std::string_view name);

// The names of all 27 pictures, section by section in the order they are tried.
std::vector<std::string_view> map_picture_names();

}  // namespace cellbound
