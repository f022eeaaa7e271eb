#pragma once

#include <string>
#include <variant>

#include "core/side.hpp"

namespace cellbound {

struct Area;
struct Item;

// The screens, as values: every screen returns the one that follows.
namespace next {
struct NamePrompt {};
struct Room {
  Area* room;
};
struct Explore {  // a side of the current room
  Side side;
};
struct Inventory {};
struct ItemMenu {
  int slot;
  Item* item;
};
struct Fight {};
struct LevelUp {
  int points_left = 5;
};
struct Worship {};
struct Bless {
  std::string shrine;
};
struct Imbue {
  Item* item;
  std::string shrine;
};
struct Map {};
struct Options {};
struct Help {};
struct Save {};
struct Load {};
struct Exit {};  // the program ends with status 0
}  // namespace next

using Next =
    std::variant<next::NamePrompt, next::Room, next::Explore, next::Inventory, next::ItemMenu,
                 next::Fight, next::LevelUp, next::Worship, next::Bless, next::Imbue, next::Map,
                 next::Options, next::Help, next::Save, next::Load, next::Exit>;

}  // namespace cellbound
