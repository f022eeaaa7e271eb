/*
 * Puts a map picture into words, for the room codes and visited flags that also select the
 * picture. The layout's rooms are sorted into reading order, listed by name, then compared pair by
 * pair through the edges they share. Neighbours are told only to the east and south, so each
 * shared wall is mentioned once, from its west or north side.
 */
#include "map/map_sentences.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cellbound {

namespace {

// "A", "A and B", "A, B and C".
std::string spoken_list(const std::vector<std::string>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? " and " : ", ";
    list += items[i];
  }
  return list;
}

// Two stretches of a row or column that share more than a point.
bool overlap(int first_from, int first_to, int second_from, int second_to) {
  // Strict comparisons keep rooms that meet only at a corner from counting as neighbours: columns
  // 7 to 18 and 18 to 33 do not overlap.
  return first_from < second_to && second_from < first_to;
}

bool lies_south_of(const MapRoom& below, const MapRoom& above) {
  return below.top == above.bottom && overlap(below.west, below.east, above.west, above.east);
}

// Neighbours share one wall column: the Yard ends at 49 where the Corridor begins, and their rows
// 15 to 26 and 7 to 18 overlap.
bool lies_east_of(const MapRoom& right, const MapRoom& left) {
  return right.west == left.east && overlap(right.top, right.bottom, left.top, left.bottom);
}

// Top to bottom, then left to right: the order in which the eye reads the picture.
std::vector<MapRoom> in_reading_order(std::vector<MapRoom> rooms) {
  std::stable_sort(rooms.begin(), rooms.end(), [](const MapRoom& a, const MapRoom& b) {
    return a.top != b.top ? a.top < b.top : a.west < b.west;
  });
  return rooms;
}

void add_neighbours(std::string& out, std::string_view direction, const MapRoom& room,
                    const std::vector<std::string>& names) {
  if (names.empty()) return;
  out += std::string(direction) + " of " + room.name + ": " + spoken_list(names) + ".\n";
}

}  // namespace

std::string map_sentences(const MapLayout& layout, int hero_room_code) {
  const std::vector<MapRoom> rooms = in_reading_order(layout.rooms);
  std::vector<std::string> names;
  std::string hero_room;
  for (const MapRoom& room : rooms) {
    names.push_back(room.name);
    if (room.code == hero_room_code) hero_room = room.name;
  }
  std::string out =
      "This map shows the part of the prison around the room " + layout.section_room + ".\n";
  out += (names.size() == 1 ? "Visited room here: " : "Visited rooms here: ") + spoken_list(names) +
         ".\n";
  for (const MapRoom& room : rooms) {
    std::vector<std::string> east;
    std::vector<std::string> south;
    for (const MapRoom& other : rooms) {
      if (lies_east_of(other, room)) east.push_back(other.name);
      if (lies_south_of(other, room)) south.push_back(other.name);
    }
    // With the Yard drawn, its bottom row 26 matches the edge at row 26, columns 22 to 47, so the
    // unnamed room comes last in its south list.
    for (const MapEdge& edge : layout.edges_of_rooms_not_drawn) {
      if (edge.row == room.bottom && overlap(edge.west, edge.east, room.west, room.east)) {
        south.push_back("a room that is not on this map");
      }
    }
    add_neighbours(out, "East", room, east);
    add_neighbours(out, "South", room, south);
  }
  // The hero's room may be absent from the layout; the text then ends with the previous sentence,
  // its line break removed below.
  if (!hero_room.empty()) out += "You are here: " + hero_room + ".";
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Returns an empty string when no picture applies.
std::string map_in_words(int room_code, const std::array<bool, room::count>& visited) {
  const auto layout = map_layout(room_code, visited);
  return layout ? map_sentences(*layout, room_code) : std::string();
}

}  // namespace cellbound
