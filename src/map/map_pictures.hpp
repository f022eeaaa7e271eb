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

// A room as its map picture draws it: its box in the coordinates of the section's complete
// picture (rows counted downwards, so north is up) and its name as its labels spell it.
struct MapRoom {
  int code;
  std::string name;
  int west;
  int east;
  int top;     // row of the top edge
  int bottom;  // row of the bottom edge
};

// The top edge of a room that a picture does not draw, where that room's walls meet the bottom
// edge of a room it draws.
struct MapEdge {
  int row;
  int west;
  int east;
};

// What a picture shows, in the form the map's sentences are made from.
struct MapLayout {
  std::string_view picture_name;
  std::string section_room;    // the room around which the section lies, drawn in all its pictures
  std::vector<MapRoom> rooms;  // the drawn rooms, in the order of their boxes
  std::vector<MapEdge> edges_of_rooms_not_drawn;
};

// The layout of the picture that map_picture draws, or nullopt when it draws none.
std::optional<MapLayout> map_layout(int room_code, const std::array<bool, room::count>& visited);

}  // namespace cellbound
