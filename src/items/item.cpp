#include "items/item.hpp"

#include <fmt/format.h>

namespace cellbound {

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
  return "Item";
}

Number effect_value(const EffectMap& effect, std::string_view key) {
  Number sum = 0;
  for (const auto& [name, value] : effect) {
    if (name == key) sum += value;
  }
  return sum;
}

std::string Item::item_descr() const {
  const std::string weight_text = fmt::format("{} kg", weight);
  switch (type) {
    case ItemType::Weapon: {
      const auto& weapon = static_cast<const Weapon&>(*this);
      return fmt::format("(LVL: {}, DMG: {}, FX: {}, W: {})", level, weapon.damage,
                         weapon.effect_text, weight_text);
    }
    case ItemType::Armor:
    case ItemType::LegArmor:
    case ItemType::Helmet:
    case ItemType::Boots: {
      const auto& piece = static_cast<const ArmorPiece&>(*this);
      return fmt::format("(LVL: {}, ARM: {}, FX: {}, W: {})", level, piece.armor_value,
                         piece.effect_text, weight_text);
    }
    case ItemType::Ring:
    case ItemType::Amulet:
      return fmt::format("(LVL: {}, FX: {}, W: {})", level,
                         static_cast<const Wearable&>(*this).effect_text, weight_text);
    case ItemType::Potion:
      return fmt::format("(LVL: {}, FX: {}, W: {})", level,
                         static_cast<const Potion&>(*this).effect_text, weight_text);
    case ItemType::Key:
    case ItemType::Readable:
      return fmt::format("(LVL: {}, W: {})", level, weight_text);
    case ItemType::Shield: {
      const auto& shield = static_cast<const Shield&>(*this);
      return fmt::format("(LVL: {}, BC: {}, FX: {}, W: {})", level, shield.block_chance,
                         shield.effect_text, weight_text);
    }
  }
  return {};
}

}  // namespace cellbound
