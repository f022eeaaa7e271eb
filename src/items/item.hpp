#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number.hpp"

namespace cellbound {

// The eleven kinds of item.
enum class ItemType {
  Weapon,
  Shield,
  Armor,
  LegArmor,
  Boots,
  Helmet,
  Amulet,
  Ring,
  Potion,
  Key,
  Readable
};
inline constexpr std::array<ItemType, 11> all_item_types = {
    ItemType::Weapon, ItemType::Shield, ItemType::Armor,   ItemType::LegArmor,
    ItemType::Boots,  ItemType::Helmet, ItemType::Amulet,  ItemType::Ring,
    ItemType::Potion, ItemType::Key,    ItemType::Readable};

// The kind's name as the item screen shows it ("LegArmor").
std::string_view type_name(ItemType type);
// The kind of that name; nothing for a name no kind has.
std::optional<ItemType> item_type_by_name(std::string_view name);

// Effect keys mapped to values, in the order they were given.
using EffectMap = std::vector<std::pair<std::string, Number>>;

// Value of one key in an effect map; 0 (whole) when absent.
Number effect_value(const EffectMap& effect, std::string_view key);

// Everything that can be picked up. One object per item in the world: two equal items stay two.
struct Item {
  Item(std::string kind, std::int64_t level, std::string name, Number weight,
       std::int64_t durability, std::string description)
      : kind(std::move(kind)),
        level(level),
        name(std::move(name)),
        weight(weight),
        durability(durability),
        description(std::move(description)) {}
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  std::string kind;  // "a stone", "light boots", "key"
  std::int64_t level;
  std::string name;
  Number weight;
  std::int64_t durability;
  std::string description;

  // The kind, answered by the class itself: no stored tag can disagree with it.
  virtual ItemType type() const = 0;
  std::string_view kind_name() const { return type_name(type()); }
  // The one-line description in parentheses that item lists show.
  virtual std::string item_descr() const = 0;
  // What the item screen shows of this kind between durability and description.
  virtual std::vector<std::string> kind_lines() const = 0;

 protected:
  std::string weight_text() const;
};

// The item as the kind asked for (Weapon, Wearable, ArmorPiece, Potion, ...), or nullptr.
template <typename Kind>
Kind* as(Item* item) {
  return dynamic_cast<Kind*>(item);
}
template <typename Kind>
const Kind* as(const Item* item) {
  return dynamic_cast<const Kind*>(item);
}

// Items that can be worn and carry an effect map: weapons, shields, armor pieces, amulets, rings.
struct Wearable : Item {
  Wearable(std::string kind, std::int64_t level, std::string name, Number weight,
           std::int64_t durability, std::string description, EffectMap effect,
           std::string effect_text)
      : Item(std::move(kind), level, std::move(name), weight, durability, std::move(description)),
        effect(std::move(effect)),
        effect_text(std::move(effect_text)) {}
  EffectMap effect;
  std::string effect_text;

 protected:
  // Amulets and rings show nothing but their effect.
  std::string jewel_descr() const;
  std::vector<std::string> jewel_lines() const;
};

struct Weapon final : Wearable {
  Weapon(std::string kind, std::int64_t level, std::string name, Number weight,
         std::int64_t durability, std::string description, std::int64_t damage, std::string hold,
         std::string weapon_range, EffectMap effect, std::string effect_text)
      : Wearable(std::move(kind), level, std::move(name), weight, durability,
                 std::move(description), std::move(effect), std::move(effect_text)),
        damage(damage),
        hold(std::move(hold)),
        weapon_range(std::move(weapon_range)) {}
  std::int64_t damage;
  std::string hold;  // "One-handed" or "Two-handed"
  std::string weapon_range;
  bool two_handed() const { return hold == "Two-handed"; }
  ItemType type() const override { return ItemType::Weapon; }
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override;
};

struct Shield final : Wearable {
  Shield(std::string kind, std::int64_t level, std::string name, Number weight,
         std::int64_t durability, std::string description, Number block_value, Number block_chance,
         std::string hold, EffectMap effect, std::string effect_text)
      : Wearable(std::move(kind), level, std::move(name), weight, durability,
                 std::move(description), std::move(effect), std::move(effect_text)),
        block_value(block_value),
        block_chance(block_chance),
        hold(std::move(hold)) {}
  Number block_value;
  Number block_chance;  // percent
  std::string hold;
  ItemType type() const override { return ItemType::Shield; }
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override;
};

// Armor, leg armor, boots and helmets: a piece that reduces the damage taken.
struct ArmorPiece : Wearable {
  ArmorPiece(std::string kind, std::int64_t level, std::string name, Number weight,
             std::int64_t durability, std::string description, Number armor_value, EffectMap effect,
             std::string effect_text)
      : Wearable(std::move(kind), level, std::move(name), weight, durability,
                 std::move(description), std::move(effect), std::move(effect_text)),
        armor_value(armor_value) {}
  Number armor_value;
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override;
};

template <ItemType Type>
struct ArmorOf final : ArmorPiece {
  ArmorOf(std::string kind, std::int64_t level, std::string name, Number weight,
          std::int64_t durability, std::string description, Number armor_value, EffectMap effect,
          std::string effect_text)
      : ArmorPiece(std::move(kind), level, std::move(name), weight, durability,
                   std::move(description), armor_value, std::move(effect), std::move(effect_text)) {
  }
  ItemType type() const override { return Type; }
};
using Armor = ArmorOf<ItemType::Armor>;
using LegArmor = ArmorOf<ItemType::LegArmor>;
using Boots = ArmorOf<ItemType::Boots>;
using Helmet = ArmorOf<ItemType::Helmet>;

// Amulets and rings: nothing but their effect.
template <ItemType Type>
struct Jewel final : Wearable {
  Jewel(std::string kind, std::int64_t level, std::string name, Number weight,
        std::int64_t durability, std::string description, EffectMap effect, std::string effect_text)
      : Wearable(std::move(kind), level, std::move(name), weight, durability,
                 std::move(description), std::move(effect), std::move(effect_text)) {}
  ItemType type() const override { return Type; }
  std::string item_descr() const override { return jewel_descr(); }
  std::vector<std::string> kind_lines() const override { return jewel_lines(); }
};
using Amulet = Jewel<ItemType::Amulet>;
using Ring = Jewel<ItemType::Ring>;

struct Potion final : Item {
  Potion(std::string kind, std::int64_t level, std::string name, Number weight,
         std::int64_t durability, std::string description, std::string effect, Number effect_value,
         std::string effect_text)
      : Item(std::move(kind), level, std::move(name), weight, durability, std::move(description)),
        effect(std::move(effect)),
        effect_value(effect_value),
        effect_text(std::move(effect_text)) {}
  std::string effect;  // what it does: "restore_hitpoints"
  Number effect_value;
  std::string effect_text;
  ItemType type() const override { return ItemType::Potion; }
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override;
};

struct Key final : Item {
  Key(std::string kind, std::int64_t level, std::string name, Number weight,
      std::int64_t durability, std::string description, std::string container)
      : Item(std::move(kind), level, std::move(name), weight, durability, std::move(description)),
        container(std::move(container)) {}
  std::string container;
  ItemType type() const override { return ItemType::Key; }
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override { return {}; }
};

struct Readable final : Item {
  Readable(std::string kind, std::int64_t level, std::string name, Number weight,
           std::int64_t durability, std::string description,
           std::map<std::int64_t, std::string> content)
      : Item(std::move(kind), level, std::move(name), weight, durability, std::move(description)),
        content(std::move(content)) {}
  std::map<std::int64_t, std::string> content;  // page number to page text, read in order
  ItemType type() const override { return ItemType::Readable; }
  std::string item_descr() const override;
  std::vector<std::string> kind_lines() const override;
};

}  // namespace cellbound
