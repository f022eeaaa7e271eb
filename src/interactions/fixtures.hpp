#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number.hpp"
#include "core/side.hpp"
#include "core/states.hpp"

namespace cellbound {

struct Area;
struct Item;

// Lever names in their order, and the positions a lever can take.
inline constexpr std::array<std::string_view, 4> lever_names = {"One", "Two", "Three", "Four"};
// Positions of levers One, Two, Three and Four: "Up", "Down", "Right" or "Left".
using LeverMap = std::array<std::string, 4>;

// Everything at a side that is neither an item nor a being.
struct Environmental {
  Environmental(std::string kind, std::string description)
      : kind(std::move(kind)), description(std::move(description)) {}
  virtual ~Environmental() = default;
  Environmental(const Environmental&) = delete;
  Environmental& operator=(const Environmental&) = delete;

  std::string kind;
  std::string description;
};

// A passage between two rooms; one object stands at a side of each.
struct Door final : Environmental {
  Door(std::string kind, std::int64_t code, Area* room_a, Area* room_b, Side part_room_a,
       Side part_room_b, YesNo locked, Item* key, std::string description, YesNo breakable,
       Number door_hp, YesNo codelocked, std::string keycode, std::optional<LeverMap> lever_act)
      : Environmental(std::move(kind), std::move(description)),
        code(code),
        room_a(room_a),
        room_b(room_b),
        part_room_a(part_room_a),
        part_room_b(part_room_b),
        locked(locked),
        key(key),
        breakable(breakable),
        door_hp(door_hp),
        codelocked(codelocked),
        keycode(std::move(keycode)),
        lever_act(std::move(lever_act)) {}

  std::int64_t code;
  Area* room_a;
  Area* room_b;
  Side part_room_a;
  Side part_room_b;
  YesNo locked;
  Item* key;  // nullptr: no key exists for this door
  YesNo breakable;
  Number door_hp;  // least damage that breaks the lock
  YesNo codelocked;
  std::string keycode;
  std::optional<LeverMap> lever_act;  // targets of the levers, for the lever-controlled door

  bool is_locked() const { return locked == YesNo::Yes; }
  bool has_code_lock() const { return codelocked == YesNo::Yes; }
};

// A chest, cupboard, locker or box holding items.
struct Container final : Environmental {
  Container(std::string kind, LockState locked, YesNo key_req, Item* key,
            std::vector<Item*> content, std::string description)
      : Environmental(std::move(kind), std::move(description)),
        locked(locked),
        key_req(key_req),
        key(key),
        content(std::move(content)) {}

  LockState locked;
  YesNo key_req;
  Item* key;  // nullptr: no key
  std::vector<Item*> content;

  bool is_locked() const { return locked == LockState::Locked; }
};

// Something to look at.
struct Decoration final : Environmental {
  Decoration(std::string kind, std::string description, std::string text)
      : Environmental(std::move(kind), std::move(description)), text(std::move(text)) {}
  std::string text;
};

// A set of four levers on a wall.
struct Mechanism final : Environmental {
  Mechanism(std::string kind, std::string description, std::string text)
      : Environmental(std::move(kind), std::move(description)), text(std::move(text)) {
    lever_pos.fill("Down");
  }
  std::string text;
  LeverMap lever_pos;
};

}  // namespace cellbound
