// The one-line description that every list of found items shows, and the kinds' names.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "items/item.hpp"

namespace cellbound {
namespace {

// Static storage lets the table's lambdas name this string without capturing it.
const std::string plain = "No additional effects";

// One row of the table. It holds a function that makes the item, not the item itself, because
// ValuesIn copies its rows and a unique_ptr cannot be copied; each test thus also gets a fresh
// item.
struct DescrCase {
  // Becomes the end of the test's name, as in ByKind/ItemDescr.ShowsTheValuesOfItsKind/boots, so
  // it must be unique in the table and hold only letters, digits and underscores.
  std::string label;
  std::function<std::unique_ptr<Item>()> make;
  std::string kind_name;
  // The exact text, where number format matters: a weight of 2 gives "W: 2 kg" and 0.25 gives "W:
  // 0.25 kg". Not every constructor value appears: the Buckler made with 5 and 20 shows "BC: 20"
  // and no 5, and keys and readables have no FX part.
  std::string descr;
};

class ItemDescr : public ::testing::TestWithParam<DescrCase> {};

TEST_P(ItemDescr, ShowsTheValuesOfItsKind) {
  const DescrCase& c = GetParam();
  const auto item = c.make();
  // The item is held as a unique_ptr to Item, so both calls go through the base type and must
  // still give the answer of the concrete kind.
  EXPECT_EQ(item->kind_name(), c.kind_name);
  EXPECT_EQ(item->item_descr(), c.descr);
}

// clang-format off
const DescrCase cases[] = {
    {"weapon_whole_weight",
     [] { return std::make_unique<Weapon>("a stone", 1, "Stone", 2, 10, "A stone from the wall.", 4, "One-handed", "Melee", EffectMap{}, plain); },
     "Weapon", "(LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)"},
    {"weapon_real_weight",
     [] { return std::make_unique<Weapon>("a dagger", 3, "Twin dagger", 0.25, 50, "", 15, "One-handed", "Melee", EffectMap{}, plain); },
     "Weapon", "(LVL: 3, DMG: 15, FX: No additional effects, W: 0.25 kg)"},
    {"weapon_with_magic",
     [] { return std::make_unique<Weapon>("a longsword", 5, "Longsword of the slurper", 2, 1500, "", 40, "Two-handed", "Melee", EffectMap{{"incr_lifesteal", 0.1}}, "10 % lifesteal"); },
     "Weapon", "(LVL: 5, DMG: 40, FX: 10 % lifesteal, W: 2 kg)"},
    {"leg_armor_real_armor_value",
     [] { return std::make_unique<LegArmor>("a blanket", 1, "Old blanket", 0.5, 3, "", 0.5, EffectMap{}, plain); },
     "LegArmor", "(LVL: 1, ARM: 0.5, FX: No additional effects, W: 0.5 kg)"},
    {"boots",
     [] { return std::make_unique<Boots>("light boots", 1, "Leather boots", 2, 20, "", 8, EffectMap{}, plain); },
     "Boots", "(LVL: 1, ARM: 8, FX: No additional effects, W: 2 kg)"},
    {"helmet_with_magic",
     [] { return std::make_unique<Helmet>("cap", 5, "Ysmeras thinking cap", 2, 20, "", 2, EffectMap{{"incr_xp", 0.1}}, "+10 % XP gain"); },
     "Helmet", "(LVL: 5, ARM: 2, FX: +10 % XP gain, W: 2 kg)"},
    {"body_armor",
     [] { return std::make_unique<Armor>("breastplate", 1, "Rusty breastplate", 7.5, 35, "", 15, EffectMap{}, plain); },
     "Armor", "(LVL: 1, ARM: 15, FX: No additional effects, W: 7.5 kg)"},
    {"amulet",
     [] { return std::make_unique<Amulet>("an amulet", 1, "Amulet of Precision", 0.05, 40, "", EffectMap{{"incr_crit_chance", 10}}, "10 % increased crit chance"); },
     "Amulet", "(LVL: 1, FX: 10 % increased crit chance, W: 0.05 kg)"},
    {"ring",
     [] { return std::make_unique<Ring>("a ring", 2, "Ring of Strength", 0.05, 40, "", EffectMap{{"incr_strength", 2}}, "Increases strength by 2"); },
     "Ring", "(LVL: 2, FX: Increases strength by 2, W: 0.05 kg)"},
    {"potion",
     [] { return std::make_unique<Potion>("a potion", 1, "Small healing potion", 0.1, 25, "", "restore_hitpoints", 40, "Restores 40 hitpoints"); },
     "Potion", "(LVL: 1, FX: Restores 40 hitpoints, W: 0.1 kg)"},
    {"key",
     [] { return std::make_unique<Key>("key", 1, "Gate key", 0.05, 1000, "An iron key.", ""); },
     "Key", "(LVL: 1, W: 0.05 kg)"},
    {"readable",
     [] { return std::make_unique<Readable>("Notebook", 1, "Wilhelms notebook", 0.1, 25, "", std::map<std::int64_t, std::string>{{1, "page"}}); },
     "Readable", "(LVL: 1, W: 0.1 kg)"},
    {"shield_whole_block_chance",
     [] { return std::make_unique<Shield>("a shield", 2, "Buckler", 3, 50, "", 5, 20, "One-handed", EffectMap{}, plain); },
     "Shield", "(LVL: 2, BC: 20, FX: No additional effects, W: 3 kg)"},
    {"shield_real_block_chance",
     [] { return std::make_unique<Shield>("a shield", 2, "Buckler", 3.5, 50, "", 5, 12.5, "One-handed", EffectMap{}, plain); },
     "Shield", "(LVL: 2, BC: 12.5, FX: No additional effects, W: 3.5 kg)"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ByKind, ItemDescr, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.label; });

// Changes a finished weapon's fields and expects the description to follow, so the text cannot be
// fixed at construction. FX repeats effect_text, the new name appears nowhere, and DMG stays 4
// although the effect map now adds 2 strength. As a plain TEST it runs once, outside the ByKind
// table.
TEST(ItemDescr, FollowsABlessing) {
  Weapon stone("a stone", 1, "Stone", 2, 10, "", 4, "One-handed", "Melee", {}, plain);
  stone.name += " of might";
  stone.effect = {{"incr_strength", 2}};
  stone.effect_text = "Increases strength by 2";
  EXPECT_EQ(stone.item_descr(), "(LVL: 1, DMG: 4, FX: Increases strength by 2, W: 2 kg)");
}

// Values are compared as text, so a missing key must print as "0"; "0.0" would fail. Absence is
// tried both in a map that holds another key and in an empty map.
TEST(EffectValue, ReadsOneKeyAndIsWholeZeroWhenAbsent) {
  const EffectMap effect = {{"incr_lifesteal", 0.1}};
  EXPECT_EQ(effect_value(effect, "incr_lifesteal").to_string(), "0.1");
  EXPECT_EQ(effect_value(effect, "incr_strength").to_string(), "0");
  EXPECT_EQ(effect_value({}, "incr_xp").to_string(), "0");
}

}  // namespace
}  // namespace cellbound
