/*
 * Turns items into display text, maps item types to names and back, and sums effects. `item_descr`
 * gives the bracketed one-line form that a list prints after the item's name, while `kind_lines`
 * gives labelled lines with one fact each. Both build their text from the item's current fields
 * and change nothing.
 */
#include "items/item.hpp"

#include <fmt/format.h>

namespace cellbound {

// `item_type_by_name` searches these same names, so changing one also changes which text is
// recognised.
std::string_view type_name(ItemType type) {
  switch (type) {
    case ItemType::Weapon:
      return "Weapon";
    case ItemType::Shield:
      return "Shield";
    case ItemType::Armor:
      return "Armor";
    case ItemType::LegArmor:
      return "LegArmor";
    case ItemType::Boots:
      return "Boots";
    case ItemType::Helmet:
      return "Helmet";
    case ItemType::Amulet:
      return "Amulet";
    case ItemType::Ring:
      return "Ring";
    case ItemType::Potion:
      return "Potion";
    case ItemType::Key:
      return "Key";
    case ItemType::Readable:
      return "Readable";
  }
  // Reached only by a value outside the cases above.
  return "Item";
}

// Compares exactly, case included, so "legarmor" gives nothing. A type has to stand in
// `all_item_types` to be found.
std::optional<ItemType> item_type_by_name(std::string_view name) {
  for (const ItemType kind : all_item_types) {
    if (type_name(kind) == name) return kind;
  }
  return std::nullopt;
}

// Entries with the same key add up: 5 and 3 give 8. A missing key gives 0, which can't be told
// from entries that cancel out.
Number effect_value(const EffectMap& effect, std::string_view key) {
  Number sum = 0;
  for (const auto& [name, value] : effect) {
    if (name == key) sum += value;
  }
  return sum;
}

// The unit is part of the text, so the lines that use it add none.
std::string Item::weight_text() const { return fmt::format("{} kg", weight); }

std::string Weapon::item_descr() const {
  return fmt::format("(LVL: {}, DMG: {}, FX: {}, W: {})", level, damage, effect_text,
                     weight_text());
}

// The tabs align the values at column 16 with tab stops of eight: "Damage: " fills 8 columns and
// needs one tab, "Wield: " fills 7 and needs two.
std::vector<std::string> Weapon::kind_lines() const {
  return {fmt::format("Damage: \t{}", damage), fmt::format("Wield: \t\t{}", hold),
          fmt::format("Range: \t\t{}", weapon_range), fmt::format("Effect: \t{}", effect_text)};
}

std::string Shield::item_descr() const {
  return fmt::format("(LVL: {}, BC: {}, FX: {}, W: {})", level, block_chance, effect_text,
                     weight_text());
}

std::vector<std::string> Shield::kind_lines() const {
  return {fmt::format("Wield: \t\t{}", hold), fmt::format("Block chance: \t{} %", block_chance),
          fmt::format("Effect: \t{}", effect_text)};
}

std::string ArmorPiece::item_descr() const {
  return fmt::format("(LVL: {}, ARM: {}, FX: {}, W: {})", level, armor_value, effect_text,
                     weight_text());
}

std::vector<std::string> ArmorPiece::kind_lines() const {
  return {fmt::format("Armor: \t\t{}", armor_value), fmt::format("Effect: \t{}", effect_text)};
}

std::string Wearable::jewel_descr() const {
  return fmt::format("(LVL: {}, FX: {}, W: {})", level, effect_text, weight_text());
}

std::vector<std::string> Wearable::jewel_lines() const {
  return {fmt::format("Effect: \t{}", effect_text)};
}

std::string Potion::item_descr() const {
  return fmt::format("(LVL: {}, FX: {}, W: {})", level, effect_text, weight_text());
}

std::vector<std::string> Potion::kind_lines() const {
  return {fmt::format("Effect: \t{}", effect_text)};
}

std::string Key::item_descr() const {
  return fmt::format("(LVL: {}, W: {})", level, weight_text());
}

std::string Readable::item_descr() const {
  return fmt::format("(LVL: {}, W: {})", level, weight_text());
}

std::vector<std::string> Readable::kind_lines() const {
  // The page count is the size of `content`, so an empty one shows 0.
  return {fmt::format("Pages: \t\t{}", content.size())};
}

}  // namespace cellbound
