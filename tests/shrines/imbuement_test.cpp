// Every imbuement a shrine offers, by item kind and grade, as the imbuement screen applies it.

#include "shrines/imbuement.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "screens/shrines/worship.hpp"
#include "support/shrine_session.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using testing::ShrineSession;

// A plain item of the kind, without magic, named "Thing".
Wearable* plain_item(World& world, ItemType type) {
  // Starting without effects is what lets the table test demand exactly one effect after the
  // imbuement and read it at index 0.
  const EffectMap none;
  const std::string plain = "No additional effects";
  switch (type) {
    case ItemType::Weapon:
      return world.add_item<Weapon>("a club", 1, "Thing", 2, 10, "A club.", 5, "One-handed",
                                    "Melee", none, plain);
    case ItemType::Shield:
      return world.add_item<Shield>("a shield", 1, "Thing", 3, 20, "A shield.", 2, 10, "One-handed",
                                    none, plain);
    case ItemType::Armor:
      return world.add_item<Armor>("a vest", 1, "Thing", 3, 20, "A vest.", 5, none, plain);
    case ItemType::LegArmor:
      return world.add_item<LegArmor>("trousers", 1, "Thing", 2, 20, "Trousers.", 3, none, plain);
    case ItemType::Boots:
      return world.add_item<Boots>("shoes", 1, "Thing", 1, 20, "Shoes.", 2, none, plain);
    case ItemType::Helmet:
      return world.add_item<Helmet>("a hood", 1, "Thing", 1, 20, "A hood.", 1, none, plain);
    // Callers use the result without a null check, so a kind needs its own case above before it
    // may appear in the rows.
    default:
      return nullptr;
  }
}

// One expected imbuement: what is chosen, the menu line that offers it, and what it leaves on the
// item.
struct Row {
  ItemType type;
  // Also the command typed at the menu: grade 2 is chosen by typing "2".
  int grade;
  // The full line as printed. The number of tabs varies with the length of the texts to keep the
  // columns aligned, so it can't be made uniform.
  const char* menu_line;
  const char* key;
  // The scale depends on the key. Crit chance is kept in percent, so "+2.5 %" is 2.5; lifesteal,
  // initiative, XP and health are fractions, so "+7.5 %" lifesteal is 0.075; agility is plain
  // points, so "+9" is 9.
  Number value;
  const char* effect_text;
  // Added to the item's old name. For armor and shields it is the same in all three grades, so
  // there the name alone doesn't tell the grade.
  const char* suffix;
};

// clang-format off
const Row rows[] = {
    {ItemType::Weapon,   1, "(1) Minor blessing of precision\t\t+2.5 % crit chance\t5 intelligence",     "incr_crit_chance", 2.5,   "2.5 % increased crit chance (blessed)", " of Minor Precision"},
    {ItemType::Weapon,   2, "(2) Greater blessing of precision\t+10 % crit chance\t10 intelligence",     "incr_crit_chance", 10,    "10 % increased crit chance (blessed)",  " of Greater Precision"},
    {ItemType::Weapon,   3, "(3) Superior blessing of precision\t+20 % crit chance\t15 intelligence",    "incr_crit_chance", 20,    "20 % increased crit chance (blessed)",  " of Superior Precision"},
    {ItemType::Armor,    1, "(1) Minor blessing of the Desmodus\t+2.5 % lifesteal\t5 intelligence",      "incr_lifesteal",   0.025, "2.5 % lifesteal (blessed)",             " of the Desmodus"},
    {ItemType::Armor,    2, "(2) Greater blessing of the Desmodus\t+7.5 % lifesteal\t10 intelligence",   "incr_lifesteal",   0.075, "7.5 % lifesteal (blessed)",             " of the Desmodus"},
    {ItemType::Armor,    3, "(3) Superior blessing of the Desmodus\t+15 % lifesteal\t\t15 intelligence", "incr_lifesteal",   0.15,  "15 % lifesteal (blessed)",              " of the Desmodus"},
    {ItemType::LegArmor, 1, "(1) Minor blessing of nimbleness\t+3 agility\t\t5 intelligence",            "incr_agility",     3,     "+3 agility (blessed)",                  " of Minor Nimbleness"},
    {ItemType::LegArmor, 2, "(2) Greater blessing of nimbleness\t+9 agility\t\t10 intelligence",         "incr_agility",     9,     "+9 agility (blessed)",                  " of Greater Nimbleness"},
    {ItemType::LegArmor, 3, "(3) Superior blessing of nimbleness\t+18 agility\t\t15 intelligence",       "incr_agility",     18,    "+18 agility (blessed)",                 " of Superior Nimbleness"},
    {ItemType::Boots,    1, "(1) Minor blessing of assertiveness\t+5 % initiative\t\t5 intelligence",    "incr_initiative",  0.05,  "+5 % initiative (blessed)",             " of Minor Assertiveness"},
    {ItemType::Boots,    2, "(2) Greater blessing of assertiveness\t+15 % initiative\t10 intelligence",  "incr_initiative",  0.15,  "+15 % initiative (blessed)",            " of Greater Assertiveness"},
    {ItemType::Boots,    3, "(3) Superior blessing of assertiveness\t+30 % initiative\t15 intelligence", "incr_initiative",  0.3,   "+30 % initiative (blessed)",            " of Superior Assertiveness"},
    {ItemType::Helmet,   1, "(1) Minor blessing of mindfullness\t+5 % XP gain\t\t5 intelligence",        "incr_xp",          0.05,  "+5 % XP gain (blessed)",                " of Minor Mindfullness"},
    {ItemType::Helmet,   2, "(2) Greater blessing of mindfullness\t+15 % XP gain\t\t10 intelligence",    "incr_xp",          0.15,  "+15 % XP gain (blessed)",               " of Greater Mindfullness"},
    {ItemType::Helmet,   3, "(3) Superior blessing of mindfullness\t+30 % XP gain\t\t15 intelligence",   "incr_xp",          0.3,   "+30 % XP gain (blessed)",               " of Superior Mindfullness"},
    {ItemType::Shield,   1, "(1) Minor blessing of the hunter\t+5 % max health\t\t5 intelligence",       "incr_hp",          0.05,  "+5 % max health (blessed)",             " of the Hunter"},
    {ItemType::Shield,   2, "(2) Greater blessing of the hunter\t+15 % max health\t10 intelligence",     "incr_hp",          0.15,  "+15 % max health (blessed)",            " of the Hunter"},
    {ItemType::Shield,   3, "(3) Superior blessing of the hunter\t+30 % max health\t15 intelligence",    "incr_hp",          0.3,   "+30 % max health (blessed)",            " of the Hunter"},
};
// clang-format on

TEST(ImbuementTableTest, EveryGradeOfEveryKind) {
  // Each row gets a new session, so no item, effect or change to the shrine carries over from the
  // row before.
  for (const Row& row : rows) {
    // Names the kind and grade in each failure message, since all rows run inside one test.
    const std::string label = fmt::format("{} {}", type_name(row.type), row.grade);
    ShrineSession at;
    // Meets the highest requirement in the table, the 15 of the superior grades, so that each
    // grade can be chosen.
    at.hero().intelligence = 15;
    Wearable* item = plain_item(*at.game().world, row.type);
    at.hero().inventory[Carry1] = item;
    // The first line picks the grade and the empty one answers the pause after the confirmation.
    const auto& screens = at.imbue(*item, {std::to_string(row.grade), ""});
    // Guards the indexing below: screens[1] is the menu and screens[2] the confirmation. A failed
    // ASSERT leaves the whole test, so the remaining rows are then not tried.
    ASSERT_EQ(screens.size(), 4u) << label;
    // The line breaks on both sides make this match a complete menu line rather than a part of a
    // longer one.
    EXPECT_THAT(screens[1], HasSubstr(std::string("\n") + row.menu_line + "\n")) << label;
    // Exactly one effect: the blessing must be there, and nothing besides it. This also makes the
    // reads of effect[0] valid.
    ASSERT_EQ(item->effect.size(), 1u) << label;
    EXPECT_EQ(item->effect[0].first, row.key) << label;
    EXPECT_EQ(item->effect[0].second, row.value) << label;
    EXPECT_EQ(item->effect_text, row.effect_text) << label;
    // A weapon of grade 1 ends up as "Thing of Minor Precision".
    EXPECT_EQ(item->name, std::string("Thing") + row.suffix) << label;
    // The message uses the name after the change, so the suffix appears in it: "Thing of Minor
    // Precision has now been imbued with 2.5 % increased crit chance (blessed)."
    EXPECT_EQ(screens[2],
              fmt::format("{} has now been imbued with {}.\n>\n", item->name, row.effect_text))
        << label;
  }
}

// The whole screen for the kind whose menu has a note below its grades.
TEST(ImbuementTableTest, TheShieldsMenuEndsWithItsNote) {
  // Intelligence is left at its starting 5 here, which shows that the menu also lists the grades
  // requiring 10 and 15.
  ShrineSession at;
  at.hero().inventory[Carry1] = plain_item(*at.game().world, ItemType::Shield);
  // No lines are given, so the last screen is the menu still waiting at its prompt, without an
  // echoed command. The slot must be the one filled just above.
  at.session.run(next::Imbue{Carry1, testing::temple_shrine});
  // Compares the complete screen, which also fixes the heading and the place of the note between
  // the last grade and the divider; the table test looks only for single lines.
  EXPECT_EQ(at.session.screens().back(),
            "Current intelligence: 5\n\n"
            "Imbuement:\t\t\t\tEffect:\t\t\tRequires:\n"
            "(1) Minor blessing of the hunter\t+5 % max health\t\t5 intelligence\n"
            "(2) Greater blessing of the hunter\t+15 % max health\t10 intelligence\n"
            "(3) Superior blessing of the hunter\t+30 % max health\t15 intelligence\n"
            "(These blessings also fully replenishes your HP.)\n"
            "--------------\n(B) Back\n\nCommand: ");
}

}  // namespace
}  // namespace cellbound
