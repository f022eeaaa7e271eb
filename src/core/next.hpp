#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/side.hpp"

namespace cellbound {

// The screens, as values: every screen returns the one that follows. A value names what its
// screen shows (a room by its code, an item by the hero's slot) and the screen looks it up in
// the world in play when it runs, so a value made before a load shows the loaded world.
namespace next {
struct NamePrompt {
  std::string notice;  // a line for the player above the prompt (a game kept from before)
};
struct Room {
  std::int64_t code;
  std::string notice = {};  // a line for the player above the menu (what undo did)
};
struct Explore {  // a side of the current room
  Side side;
};
struct Inventory {};
struct ItemMenu {  // the item in one of the hero's slots
  int slot;
};
struct Fight {};  // the current fight
struct LevelUp {
  int points_left;  // a new level brings characters/'s level_up_points
};
struct Worship {};
struct Bless {
  std::string shrine;
};
struct Imbue {  // the item in one of the hero's slots, at this shrine
  int slot;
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
