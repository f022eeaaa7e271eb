#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/side.hpp"

namespace cellbound {

struct Item;
struct Creature;
struct Environmental;

// One entry of a side: a text, or a reference to an item, a being or a fixture of the world.
using Entry = std::variant<std::string, Item*, Creature*, Environmental*>;
using SideList = std::vector<Entry>;

// The four side lists of a room, in the order North, West, East, South.
struct Sides {
  std::array<SideList, 4> lists;
  SideList& operator[](Side side) { return lists[static_cast<int>(side)]; }
  const SideList& operator[](Side side) const { return lists[static_cast<int>(side)]; }
};

struct Area {
  std::string name;
  std::int64_t code;
  Sides events;
  std::map<Side, std::string> shrines;  // side to shrine name
  std::string text;
};

}  // namespace cellbound
