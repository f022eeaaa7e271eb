#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cellbound {

struct Item;

// The twelve slots in their fixed order: eight worn, then four carried.
enum Slot { LHand, RHand, Finger, Head, Neck, Torso, Legs, Feet, Carry1, Carry2, Carry3, Carry4 };
inline constexpr int slot_count = 12;
inline constexpr int first_carry_slot = Carry1;
inline constexpr std::array<std::string_view, slot_count> slot_names = {
    "L. hand", "R. hand", "Finger",  "Head",    "Neck",    "Torso",
    "Legs",    "Feet",    "Carry 1", "Carry 2", "Carry 3", "Carry 4"};
inline constexpr std::string_view empty_slot = "Empty";

inline bool is_worn(int slot) { return slot < first_carry_slot; }

// A slot holds an item or a marker text: "Empty", or "(weapon name)" beside a two-handed weapon.
using SlotContent = std::variant<Item*, std::string>;

// The item in a slot, or nullptr for a marker.
inline Item* item_in(const SlotContent& content) {
  const auto* item = std::get_if<Item*>(&content);
  return item ? *item : nullptr;
}
inline bool is_empty(const SlotContent& content) {
  const auto* text = std::get_if<std::string>(&content);
  return text && *text == empty_slot;
}

struct Inventory {
  std::array<SlotContent, slot_count> slots;
  Inventory() { slots.fill(std::string(empty_slot)); }
  SlotContent& operator[](int slot) { return slots[slot]; }
  const SlotContent& operator[](int slot) const { return slots[slot]; }
  // The item in a slot; nullptr for a marker or a number that is no slot.
  Item* item_at(int slot) const {
    return slot >= 0 && slot < slot_count ? item_in(slots[slot]) : nullptr;
  }
  // The first slot holding this very item, if any.
  std::optional<int> find(const Item* item) const;
  bool holds(const Item* item) const { return item && find(item).has_value(); }
};

}  // namespace cellbound
