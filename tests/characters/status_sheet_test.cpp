// The hero's status sheet, line by line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "characters/creature.hpp"
#include "content/world_content.hpp"
#include "items/item.hpp"
#include "support/lines.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

using testing::lines_of;

// Prints the sheet, answers its pause, and gives back what was shown.
std::vector<std::string> sheet_of(const Creature& hero) {
  // The single empty line is the answer to the sheet's closing pause, so the console has exactly
  // one line to give.
  testing::ScriptedConsole console({""});
  hero.get_status(console);
  // A sheet that did not pause would leave that line unread and fail here, in whichever test
  // called the helper.
  EXPECT_EQ(console.lines_left(), 0u) << "the sheet ends with a pause";
  return lines_of(console.transcript());
}

// The hero comes from the built world and not from a hand-made Creature, which ties the sheet to
// the game's starting values. ElementsAre compares the whole list, so the order of the lines, the
// tabs and the empty lines between the groups are all fixed, and an extra line for lifesteal or
// the XP bonus would fail.
TEST(StatusSheet, OfTheFreshHero) {
  // The hero is reached through the world, so the world stays in a variable while the sheet is
  // made.
  const auto world = build_world();
  EXPECT_THAT(sheet_of(*world->hero),
              ElementsAre("--------------- Hero information --------------------",
                          "Hero name: \t\tHero", "",                          //
                          "Current hitpoints: \t45 (Max: 45)", "",            //
                          "Base damage: \t\t10",                              //
                          "Crit. chance: \t\t2.5 %",                          //
                          "Base armor: \t\t0", "",                            //
                          "Carried weight: \t0 kg (Capacity: 15 kg)",         //
                          "Initiative: \t\t1.0", "",                          //
                          "Strength: \t\t[5]",                                //
                          "Agility: \t\t[5]",                                 //
                          "Intelligence: \t\t[5]", "",                        //
                          "Experience: \t\t0",                                //
                          "Current level: \t\t1",                             //
                          "XP to next level: \t100",                          //
                          "-----------------------------------------------",  //
                          ">"));
}

// Damage 50 is the base 10 plus the sword's 40, the 4 kg are 2 for the sword and 2 for the cap,
// and an effect of 0.1 is shown as 10.0 %. Comparing the whole sheet also checks where the two
// optional lines stand: lifesteal after the critical chance, the XP bonus after the experience.
TEST(StatusSheet, ShowsLifestealAndXpBonusOnlyWhenThere) {
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  Weapon sword("a longsword", 5, "Longsword of the slurper", 2, 1500, "", 40, "Two-handed", "Melee",
               {{"incr_lifesteal", 0.1}}, "10 % lifesteal");
  Helmet cap("cap", 5, "Ysmeras thinking cap", 2, 20, "", 2, {{"incr_xp", 0.1}}, "+10 % XP gain");
  // The slots receive the addresses of these local items, so the items must live until the sheet
  // has been made.
  hero.inventory[RHand] = &sword;
  // The left hand holds a text and not an item: the weapon's name in parentheses marks the hand as
  // taken by the two-handed sword. It must add neither damage nor weight, or the sheet would not
  // show 50 and 4 kg.
  hero.inventory[LHand] = std::string("(Longsword of the slurper)");
  hero.inventory[Head] = &cap;
  EXPECT_THAT(sheet_of(hero), ElementsAre("--------------- Hero information --------------------",
                                          "Hero name: \t\tAnn", "",                           //
                                          "Current hitpoints: \t45 (Max: 45)", "",            //
                                          "Base damage: \t\t50",                              //
                                          "Crit. chance: \t\t2.5 %",                          //
                                          "Lifesteal: \t\t10.0 %",                            //
                                          "Base armor: \t\t2", "",                            //
                                          "Carried weight: \t4 kg (Capacity: 15 kg)",         //
                                          "Initiative: \t\t1.0", "",                          //
                                          "Strength: \t\t[5]",                                //
                                          "Agility: \t\t[5]",                                 //
                                          "Intelligence: \t\t[5]", "",                        //
                                          "Experience: \t\t0",                                //
                                          "XP gain bonus: \t\t10.0 %",                        //
                                          "Current level: \t\t1",                             //
                                          "XP to next level: \t100",                          //
                                          "-----------------------------------------------",  //
                                          ">"));
}

// One line of the sheet for a hero in a given state.
struct LineCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  std::string label;
  std::function<void(Creature&)> setup;
  // Has to equal one line of the sheet in full, tabs included. Fractions of experience are cut
  // off, not rounded: at 112.5 XP the next level is at 200, 87.5 are missing and 87 is shown. At
  // 99.9 XP the missing 0.1 is shown as 0, though the level is not yet reached.
  std::string line;
};

class StatusLine : public ::testing::TestWithParam<LineCase> {};

// Each case starts from a new hero, so no change leaks into the next one. The other lines of the
// sheet are not looked at, which lets a case name just the line it is about.
TEST_P(StatusLine, Shows) {
  const LineCase& c = GetParam();
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  // The kind of number set here matters as well as its value: hitpoints set to the real 30.0 are
  // shown as 30.0, while the untouched whole 45 is shown without a decimal.
  c.setup(hero);
  EXPECT_THAT(sheet_of(hero), Contains(c.line));
}

// Items that the cases below put on; they live as long as the test program.
LegArmor blanket("a blanket", 1, "Old blanket", 0.5, 3, "", 0.5, {}, "");
// Together with the blanket's 0.5 this makes 8.5 armor, shown as 8; the blanket alone is shown as
// 0.
Boots boots("light boots", 1, "Leather boots", 2, 20, "", 8, {}, "");
// Three weights of 0.1 add up to 0.30000000000000004 in doubles, so the expected 0.3 kg depends on
// the rounding to two decimals.
Potion water("water", 1, "Well water", 0.1, 25, "", "restore_hitpoints", 20, "");
// Raises the maximum from 45 to 47.25, shown as 47. The current hitpoints stay at 45, as wearing
// it does not heal.
Amulet vigour("an amulet", 1, "Amulet", 0.05, 40, "", {{"incr_hp", 0.05}}, "");
// This effect counts in percentage points, unlike the fractions of the hitpoint, lifesteal and XP
// effects: 2.5 + 10 gives 12.5 %.
Amulet precision("an amulet", 1, "Amulet", 0.05, 40, "", {{"incr_crit_chance", 10}}, "");
Ring might("a ring", 2, "Ring of Strength", 0.05, 40, "", {{"incr_strength", 2}}, "");
// Its 0.25 kg needs both decimals, so rounding to one would fail the case.
Weapon dagger("a dagger", 3, "Twin dagger", 0.25, 50, "", 15, "One-handed", "Melee", {}, "");

// clang-format off
const LineCase lines[] = {
    {"half_armor_shows_as_zero",    [](Creature& h) { h.inventory[Legs] = &blanket; },                              "Base armor: \t\t0"},
    {"armor_fraction_dropped",      [](Creature& h) { h.inventory[Legs] = &blanket; h.inventory[Feet] = &boots; },   "Base armor: \t\t8"},
    {"hitpoints_above_the_maximum", [](Creature& h) { h.hitpoints = 52.34; },                                        "Current hitpoints: \t52.3 (Max: 45)"},
    {"real_hitpoints_keep_a_decimal", [](Creature& h) { h.hitpoints = 30.0; },                                       "Current hitpoints: \t30.0 (Max: 45)"},
    {"max_hp_whole_with_a_bonus",   [](Creature& h) { h.inventory[Neck] = &vigour; },                                "Current hitpoints: \t45 (Max: 47)"},
    {"crit_chance_unrounded",       [](Creature& h) { h.inventory[Neck] = &precision; },                             "Crit. chance: \t\t12.5 %"},
    {"odd_agility_crit",            [](Creature& h) { h.agility = 6; },                                              "Crit. chance: \t\t3.0 %"},
    {"weights_to_two_decimals",     [](Creature& h) { for (Slot s : {Carry1, Carry2, Carry3}) h.inventory[s] = &water; }, "Carried weight: \t0.3 kg (Capacity: 15 kg)"},
    {"real_weight",                 [](Creature& h) { h.inventory[RHand] = &dagger; },                               "Carried weight: \t0.25 kg (Capacity: 15 kg)"},
    {"initiative_to_one_decimal",   [](Creature& h) { h.agility = 6; h.intelligence = 6; },                          "Initiative: \t\t1.2"},
    {"experience_fraction_dropped", [](Creature& h) { h.experience = 99.9; },                                        "Experience: \t\t99"},
    {"just_short_of_a_level",       [](Creature& h) { h.experience = 99.9; },                                        "XP to next level: \t0"},
    {"exactly_on_a_level",          [](Creature& h) { h.experience = 100; },                                         "Current level: \t\t2"},
    {"after_a_first_win",           [](Creature& h) { h.experience = 112.5; },                                       "XP to next level: \t87"},
    {"last_level_counts_on",        [](Creature& h) { h.experience = 6500; },                                        "XP to next level: \t6300"},
    {"last_level",                  [](Creature& h) { h.experience = 6500; },                                        "Current level: \t\t8"},
    {"strength_with_its_bonus",     [](Creature& h) { h.inventory[Finger] = &might; },                               "Strength: \t\t[7]"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sheet, StatusLine, ::testing::ValuesIn(lines),
                         [](const auto& info) { return info.param.label; });

// The amulet gives the hero an effect of another kind, so the two lines must depend on their own
// effects and not on whether the hero wears anything with effects.
TEST(StatusSheet, LeavesOutLifestealAndXpBonusWithoutThem) {
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  hero.inventory[Neck] = &precision;
  const auto sheet = sheet_of(hero);
  // Matches by the start of the line, so the line is caught whatever value it shows, even 0.0 %.
  EXPECT_THAT(sheet, Not(Contains(StartsWith("Lifesteal"))));
  EXPECT_THAT(sheet, Not(Contains(StartsWith("XP gain bonus"))));
}

}  // namespace
}  // namespace cellbound
