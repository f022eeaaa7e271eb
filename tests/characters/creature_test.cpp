// A being: the fighting values it derives from its attributes and from what it wears, its level,
// and the status sheet that shows them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "characters/creature.hpp"
#include "content/world_content.hpp"
#include "items/item.hpp"
#include "support/lines.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using Value = Number (Creature::*)() const;

// The attributes and the experience are the inputs the tests vary; the other constructor arguments
// stay the same throughout, so a difference in a result comes from these or from the inventory.
// Experience defaults to a whole 0.
Creature being(std::int64_t strength, std::int64_t agility, std::int64_t intelligence,
               Number experience = 0) {
  return Creature("Tester", "Human", strength, agility, intelligence, "Knight", experience, "", "",
                  90, "");
}

// Items of every sort that matters here; names say what each one does.
using Maker = std::function<std::unique_ptr<Item>()>;

// The helpers return a function that makes the item, not the item. A case table is copied into the
// test framework, and a std::function can be copied while a std::unique_ptr cannot. It also gives
// each test run a fresh item, so no case sees another's changes.
Maker weapon(std::int64_t damage, Number weight = 2, EffectMap effect = {}) {
  // Captures by value because the maker runs long after this call has returned; references to the
  // parameters would dangle by then.
  return [=] {
    return std::make_unique<Weapon>("a club", 1, "Club", weight, 10, "", damage, "One-handed",
                                    "Melee", effect, "");
  };
}
// Only the block chance and the effect vary. The fixed 5 before the block chance must not show up
// as armor, which shield_adds_no_armor checks.
Maker shield(Number block_chance, EffectMap effect = {}) {
  return [=] {
    return std::make_unique<Shield>("a shield", 1, "Shield", 3, 10, "", 5, block_chance,
                                    "One-handed", effect, "");
  };
}
// Piece cannot be deduced from the arguments, so a caller names it, as in armor<Helmet>(2). It
// works for piece types whose constructor takes the same arguments in the same order, here Helmet,
// Armor, LegArmor and Boots.
template <typename Piece>
Maker armor(Number armor_value, Number weight = 2, EffectMap effect = {}) {
  return [=] {
    return std::make_unique<Piece>("armor", 1, "Armor", weight, 10, "", armor_value, effect, "");
  };
}
// The effect map is the only input, so whatever a ring changes in a case comes from its effect. An
// empty map gives a ring that adds nothing but its 0.05 of weight.
Maker ring(EffectMap effect) {
  return [=] { return std::make_unique<Ring>("a ring", 1, "Ring", 0.05, 10, "", effect, ""); };
}
Maker amulet(EffectMap effect) {
  return
      [=] { return std::make_unique<Amulet>("an amulet", 1, "Amulet", 0.05, 10, "", effect, ""); };
}
// Exists for the weight sums: a potion brings a freely chosen weight and no worn bonus.
Maker potion(Number weight) {
  return [=] {
    return std::make_unique<Potion>("a potion", 1, "Potion", weight, 10, "", "restore_hitpoints",
                                    20, "");
  };
}
// Adds a fractional 0.05 to a sum of whole weights, which is how every_slot_counts gets from 5 to
// 5.05.
Maker key() {
  return [] { return std::make_unique<Key>("key", 1, "Key", 0.05, 10, "", ""); };
}

// Slot and item are independent, so a case can put the same item on the body or in a carry slot,
// or a shield on the neck, and compare what counts.
struct Placed {
  Slot slot;
  Maker make;
};

// An aggregate filled by position: the rows of the tables below follow this field order, so a new
// field belongs at the end or in every row.
struct DerivedCase {
  // Becomes part of the test's name. GoogleTest accepts only letters, digits and underscores there
  // and wants each name to be unique within its instantiation.
  std::string label;
  std::int64_t strength, agility, intelligence;
  std::vector<Placed> items;
  // A pointer to the const getter under test. It lets a single test body serve damage, crit
  // chance, weight and the rest, as long as the getter takes no arguments and returns a Number.
  Value value;
  // How the value prints: the kind of number shows (2.5 against 2, 1.0 against 1).
  std::string expected;
};

// Has no state of its own; it ties the case type to the test below, which six tables then feed,
// each under its own instantiation name.
class DerivedValue : public ::testing::TestWithParam<DerivedCase> {};

// Builds a bare creature, fills the slots the case names, then calls the chosen getter once. Slots
// that the case leaves out keep what the constructor gave them.
TEST_P(DerivedValue, PrintsAsExpected) {
  const DerivedCase& c = GetParam();
  Creature creature = being(c.strength, c.agility, c.intelligence);
  // Holds the items for the length of the test, since the inventory is given bare pointers. When
  // the vector grows it moves the owning pointers and not the items, so addresses already placed
  // in slots stay valid.
  std::vector<std::unique_ptr<Item>> owned;
  for (const Placed& placed : c.items) {
    owned.push_back(placed.make());
    creature.inventory[placed.slot] = owned.back().get();
  }
  // The inner parentheses are needed: a call binds tighter than .*, so without them the line would
  // not compile.
  EXPECT_EQ((creature.*c.value)().to_string(), c.expected);
}

// clang-format off
const DerivedCase nothing_worn[] = {
    {"hero_damage",            5, 5, 5,   {}, &Creature::get_damage,       "10"},
    {"hero_crit_is_real",      5, 5, 5,   {}, &Creature::get_crit_chance,  "2.5"},
    {"hero_lifesteal",         5, 5, 5,   {}, &Creature::get_lifesteal,    "0"},
    {"hero_armor",             5, 5, 5,   {}, &Creature::get_armor,        "0"},
    {"hero_block",             5, 5, 5,   {}, &Creature::get_block_chance, "0"},
    {"hero_initiative",        5, 5, 5,   {}, &Creature::get_initiative,   "1.0"},
    {"hero_max_hp",            5, 5, 5,   {}, &Creature::get_max_hp,       "45"},
    {"hero_carry_cap_whole",   5, 5, 5,   {}, &Creature::get_carry_cap,    "15"},
    {"hero_weight_empty",      5, 5, 5,   {}, &Creature::inventory_weight, "0"},
    {"hero_xp_bonus",          5, 5, 5,   {}, &Creature::xp_bonus,         "1"},
    {"no_agility_crit",        6, 0, 11,  {}, &Creature::get_crit_chance,  "0.0"},
    {"no_agility_damage",      6, 0, 11,  {}, &Creature::get_damage,       "6"},
    {"no_agility_initiative",  6, 0, 11,  {}, &Creature::get_initiative,   "1.1"},
    {"strong_max_hp",          14, 14, 14, {}, &Creature::get_max_hp,      "90"},
    {"strong_carry_cap",       14, 14, 14, {}, &Creature::get_carry_cap,   "24"},
    {"agile_crit",             14, 14, 14, {}, &Creature::get_crit_chance, "7.0"},
    {"initiative_of_28",       14, 14, 14, {}, &Creature::get_initiative,  "2.8"},
};
// The expected values above fit these sums: damage is strength plus agility, crit chance half the
// agility, initiative a tenth of agility plus intelligence, maximum hitpoints 20 plus five times
// strength, and capacity 10 plus strength. For 14, 14, 14 that gives a crit chance of 7.0, an
// initiative of 2.8, 90 hitpoints and a capacity of 24. The rows with agility 0 separate the
// parts: 6, 0, 11 gives a damage of 6 and an initiative of 1.1.
INSTANTIATE_TEST_SUITE_P(NothingWorn, DerivedValue, ::testing::ValuesIn(nothing_worn),
                         [](const auto& info) { return info.param.label; });

// Pairs the same item worn and merely carried: its bonus counts only when worn, its weight in
// both. An attribute bonus must pass on to what is derived from it: strength 5 + 2 makes damage
// 12, maximum hitpoints 55 and capacity 17, and agility 5 + 3 makes crit chance 4.0 and initiative
// 1.3. A direct crit bonus is added on top instead, 2.5 + 10.
const DerivedCase worn_or_carried[] = {
    {"weapon_in_hand_adds_damage",       5, 5, 5, {{RHand, weapon(4)}},  &Creature::get_damage, "14"},
    {"weapon_in_left_hand_adds_damage",  5, 5, 5, {{LHand, weapon(4)}},  &Creature::get_damage, "14"},
    {"two_weapons_add_up",               5, 5, 5, {{LHand, weapon(4)}, {RHand, weapon(15)}}, &Creature::get_damage, "29"},
    {"carried_weapon_adds_no_damage",    5, 5, 5, {{Carry1, weapon(4)}}, &Creature::get_damage, "10"},
    {"carried_weapon_still_weighs",      5, 5, 5, {{Carry1, weapon(4)}}, &Creature::inventory_weight, "2"},
    {"worn_ring_raises_strength",        5, 5, 5, {{Finger, ring({{"incr_strength", 2}})}}, &Creature::get_strength, "7"},
    {"worn_ring_raises_damage",          5, 5, 5, {{Finger, ring({{"incr_strength", 2}})}}, &Creature::get_damage, "12"},
    {"worn_ring_raises_max_hp",          5, 5, 5, {{Finger, ring({{"incr_strength", 2}})}}, &Creature::get_max_hp, "55"},
    {"worn_ring_raises_carry_cap",       5, 5, 5, {{Finger, ring({{"incr_strength", 2}})}}, &Creature::get_carry_cap, "17"},
    {"carried_ring_adds_no_strength",    5, 5, 5, {{Carry2, ring({{"incr_strength", 2}})}}, &Creature::get_strength, "5"},
    {"carried_ring_adds_no_max_hp",      5, 5, 5, {{Carry2, ring({{"incr_strength", 2}})}}, &Creature::get_max_hp, "45"},
    {"worn_amulet_adds_crit",            5, 5, 5, {{Neck, amulet({{"incr_crit_chance", 10}})}}, &Creature::get_crit_chance, "12.5"},
    {"carried_amulet_adds_no_crit",      5, 5, 5, {{Carry4, amulet({{"incr_crit_chance", 10}})}}, &Creature::get_crit_chance, "2.5"},
    {"agility_bonus_feeds_crit",         5, 5, 5, {{Neck, amulet({{"incr_agility", 3}})}}, &Creature::get_crit_chance, "4.0"},
    {"agility_bonus_feeds_initiative",   5, 5, 5, {{Neck, amulet({{"incr_agility", 3}})}}, &Creature::get_initiative, "1.3"},
    {"intelligence_bonus",               5, 5, 5, {{Head, armor<Helmet>(2, 2, {{"incr_intelligence", 5}})}}, &Creature::get_intelligence, "10"},
    {"initiative_bonus_is_a_factor",     5, 5, 5, {{Feet, armor<Boots>(2, 2, {{"incr_initiative", 0.05}})}}, &Creature::get_initiative, "1.05"},
    {"lifesteal_of_a_weapon",            5, 5, 5, {{RHand, weapon(40, 2, {{"incr_lifesteal", 0.1}})}}, &Creature::get_lifesteal, "0.1"},
    {"carried_lifesteal_counts_nothing", 5, 5, 5, {{Carry1, weapon(40, 2, {{"incr_lifesteal", 0.1}})}}, &Creature::get_lifesteal, "0"},
    {"xp_bonus_of_a_cap",                5, 5, 5, {{Head, armor<Helmet>(2, 2, {{"incr_xp", 0.1}})}}, &Creature::xp_bonus, "1.1"},
    {"carried_cap_gives_no_xp_bonus",    5, 5, 5, {{Carry3, armor<Helmet>(2, 2, {{"incr_xp", 0.1}})}}, &Creature::xp_bonus, "1"},
};
INSTANTIATE_TEST_SUITE_P(WornOrCarried, DerivedValue, ::testing::ValuesIn(worn_or_carried),
                         [](const auto& info) { return info.param.label; });

// Block chance counts in either hand and adds up across both, 20 + 12.5 = 32.5, but nowhere else.
// The neck rows show that blocking and effects follow different rules: there the shield blocks 0,
// while its agility bonus still gives 5 + 2 = 7.
const DerivedCase blocking[] = {
    {"shield_in_left_hand",   5, 5, 5, {{LHand, shield(20)}}, &Creature::get_block_chance, "20"},
    {"shield_in_right_hand",  5, 5, 5, {{RHand, shield(20)}}, &Creature::get_block_chance, "20"},
    {"shields_in_both_hands", 5, 5, 5, {{LHand, shield(20)}, {RHand, shield(12.5)}}, &Creature::get_block_chance, "32.5"},
    {"shield_on_the_neck",    5, 5, 5, {{Neck, shield(20)}}, &Creature::get_block_chance, "0"},
    {"shield_carried",        5, 5, 5, {{Carry1, shield(20)}}, &Creature::get_block_chance, "0"},
    // Out of the hands a shield blocks nothing, yet its magic still works.
    {"shield_on_the_neck_keeps_its_effect", 5, 5, 5, {{Neck, shield(20, {{"incr_agility", 2}})}}, &Creature::get_agility, "7"},
    {"shield_adds_no_armor",  5, 5, 5, {{LHand, shield(20)}}, &Creature::get_armor, "0"},
};
INSTANTIATE_TEST_SUITE_P(Blocking, DerivedValue, ::testing::ValuesIn(blocking),
                         [](const auto& info) { return info.param.label; });

// The armor of the four worn pieces is summed, 8 + 10 + 15 + 9 = 42. The getter keeps half a point
// as 0.5; dropping the fraction is left to the status sheet, which the cases further down cover.
const DerivedCase armor_cases[] = {
    {"blanket_half_a_point_is_real", 5, 5, 5, {{Legs, armor<LegArmor>(0.5, 0.5)}}, &Creature::get_armor, "0.5"},
    {"pieces_add_up",                5, 5, 5, {{Feet, armor<Boots>(8)}, {Legs, armor<LegArmor>(10)}, {Torso, armor<Armor>(15)}, {Head, armor<Helmet>(9)}}, &Creature::get_armor, "42"},
    {"carried_armor_counts_nothing", 5, 5, 5, {{Carry1, armor<Armor>(15)}}, &Creature::get_armor, "0"},
    {"rings_and_weapons_add_none",   5, 5, 5, {{Finger, ring({})}, {RHand, weapon(4)}}, &Creature::get_armor, "0"},
};
INSTANTIATE_TEST_SUITE_P(Armor, DerivedValue, ::testing::ValuesIn(armor_cases),
                         [](const auto& info) { return info.param.label; });

const DerivedCase max_hp[] = {
    // 45 × 1.11 is 49.95: one decimal makes it 50.0 before the fraction goes.
    {"rounds_up_to_a_whole_then_truncates", 5, 5, 5, {{Neck, amulet({{"incr_hp", 0.11}})}}, &Creature::get_max_hp, "50"},
    // 100 × 1.15 comes out as 114.99999999999999.
    {"float_error_below_a_whole",          16, 5, 5, {{Neck, amulet({{"incr_hp", 0.15}})}}, &Creature::get_max_hp, "115"},
    {"fraction_is_dropped",                 5, 5, 5, {{Neck, amulet({{"incr_hp", 0.05}})}}, &Creature::get_max_hp, "47"},
    {"strength_and_hp_bonus_together",      5, 5, 5, {{Neck, amulet({{"incr_hp", 0.1}})}, {Finger, ring({{"incr_strength", 2}})}}, &Creature::get_max_hp, "60"},
};
// The plain cases follow the same path: 45 × 1.05 is 47.25 and ends as 47. The last row also fixes
// the order of the steps. Strength comes first, (45 + 10) × 1.1 = 60.5, so 60; raising 45 by a
// tenth and then adding 10 would give 59.5, so 59.
INSTANTIATE_TEST_SUITE_P(MaxHp, DerivedValue, ::testing::ValuesIn(max_hp),
                         [](const auto& info) { return info.param.label; });

// Weight is summed over worn and carried slots alike. Whole weights must stay whole, 2 + 1
// printing as 3 and not 3.0, and one fractional weight makes the sum fractional. The last row
// checks that a load of 7.5 leaves the capacity at 15, so the two figures stay separate.
const DerivedCase carried_weight[] = {
    {"whole_weights_stay_whole",   5, 5, 5, {{RHand, weapon(4, 2)}, {Carry1, weapon(10, 1)}}, &Creature::inventory_weight, "3"},
    {"a_real_weight_makes_a_real", 5, 5, 5, {{RHand, weapon(4, 2)}, {Carry1, potion(0.25)}}, &Creature::inventory_weight, "2.25"},
    // 0.1 + 0.1 + 0.1 is 0.30000000000000004 before rounding.
    {"rounded_to_two_decimals",    5, 5, 5, {{Carry1, potion(0.1)}, {Carry2, potion(0.1)}, {Carry3, potion(0.1)}}, &Creature::inventory_weight, "0.3"},
    {"every_slot_counts",          5, 5, 5, {{LHand, weapon(1, 1)}, {Head, armor<Helmet>(1, 2)}, {Feet, armor<Boots>(1, 2)}, {Carry4, key()}}, &Creature::inventory_weight, "5.05"},
    {"weight_does_not_lower_cap",  5, 5, 5, {{Torso, armor<Armor>(15, 7.5)}}, &Creature::get_carry_cap, "15"},
};
INSTANTIATE_TEST_SUITE_P(CarriedWeight, DerivedValue, ::testing::ValuesIn(carried_weight),
                         [](const auto& info) { return info.param.label; });
// clang-format on

TEST(DerivedValues, TwoHandedMarkerCountsForNothing) {
  // A two-handed weapon sits in one hand as an item, and the other hand holds only a text with its
  // name. The text must not be taken for a second weapon: damage is 10 + 25 = 35, not 60, and the
  // weight is 4, not 8.
  Creature creature = being(5, 5, 5);
  Weapon axe("an axe", 2, "Knights axe", 4, 300, "", 25, "Two-handed", "Melee", {}, "");
  creature.inventory[RHand] = &axe;
  creature.inventory[LHand] = std::string("(Knights axe)");
  EXPECT_EQ(creature.get_damage().to_string(), "35");
  EXPECT_EQ(creature.inventory_weight().to_string(), "4");
}

// A new creature starts with the maximum that its strength gives, 45 for 5 and 90 for 14.
// Comparing the text also checks that the number is whole, as a fractional one would print 45.0.
TEST(DerivedValues, HitpointsStartFullAndWhole) {
  EXPECT_EQ(being(5, 5, 5).hitpoints.to_string(), "45");
  EXPECT_EQ(being(14, 14, 14).hitpoints.to_string(), "90");
}

// Guards against derived values being stored: each getter has to read the slots and the items'
// effects afresh. The same ring is first carried, then worn, then altered in place, with no call
// in between to tell the creature.
TEST(DerivedValues, FollowWhatIsWornAtOnce) {
  Creature creature = being(5, 5, 5);
  Ring ring("a ring", 2, "Ring of Strength", 0.05, 40, "", {{"incr_strength", 2}}, "");
  creature.inventory[Carry1] = &ring;
  EXPECT_EQ(creature.get_damage().to_string(), "10");
  // Emptied slots hold the text Empty. The ring leaves its old slot before it goes on the finger,
  // so that it is in one place at a time.
  creature.inventory[Carry1] = std::string("Empty");
  creature.inventory[Finger] = &ring;
  EXPECT_EQ(creature.get_damage().to_string(), "12");
  // A blessing changes the item itself; the wearer feels it straight away.
  ring.effect = {{"incr_strength", 4}};
  // The new map replaced the old one, so the bonus is 4 in place of 2 and damage is 10 + 4, not 10
  // + 6.
  EXPECT_EQ(creature.get_damage().to_string(), "14");
}

// The rows sit on and just beside the thresholds 100, 200, 400, 800, 1600, 3200 and 6400, which
// start levels 2 to 8. A threshold belongs to the level it opens: 399 is level 3 and 400 is level
// 4. Level 8 still counts towards 12800, yet reaching that gives no ninth level, only the text Max
// level.
struct LevelCase {
  std::string label;
  Number experience;
  std::int64_t level;
  // As the status sheet shows it: the distance with its fraction dropped.
  std::string to_next;
};

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, GivesLevelAndDistanceToTheNext) {
  const LevelCase& c = GetParam();
  // The free function and the creature's own level() are checked against the same number, so the
  // two cannot drift apart.
  EXPECT_EQ(check_level(c.experience), c.level);
  EXPECT_EQ(being(5, 5, 5, c.experience).level(), c.level);
  // The result is a variant: a Number while there is a next threshold, a text once there is none.
  // Both are brought to text here so that one expected column can serve them.
  const auto to_next = xp_to_next_lvl(c.experience);
  // Truncates and does not round: at 112.5 the distance is 200 − 112.5 = 87.5 and shows as 87, and
  // at 6399.5 the remaining 0.5 shows as 0.
  const std::string shown = std::holds_alternative<Number>(to_next)
                                ? std::get<Number>(to_next).trunc().to_string()
                                : std::get<std::string>(to_next);
  EXPECT_EQ(shown, c.to_next);
}

// clang-format off
const LevelCase levels[] = {
    {"none",                 0,       1, "100"},
    {"just_below_100",       99.9,    1, "0"},
    {"exactly_100",          100,     2, "100"},
    {"real_100",             100.0,   2, "100"},
    {"first_win",            112.5,   2, "87"},
    {"exactly_200",          200,     3, "200"},
    {"just_below_400",       399,     3, "1"},
    {"exactly_400",          400,     4, "400"},
    {"exactly_800",          800,     5, "800"},
    {"exactly_1600",         1600,    6, "1600"},
    {"exactly_3200",         3200,    7, "3200"},
    {"just_below_6400",      6399.5,  7, "0"},
    {"exactly_6400",         6400,    8, "6400"},
    {"level_8_still_counts", 9000,    8, "3800"},
    {"just_below_12800",     12799,   8, "1"},
    {"exactly_12800",        12800,   8, "Max level"},
    {"far_beyond",           50000.5, 8, "Max level"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Experience, LevelTable, ::testing::ValuesIn(levels),
                         [](const auto& info) { return info.param.label; });

// The function itself must not truncate, as that belongs to the display. 100 − 99.9 is slightly
// off 0.1 in floating point, hence the tolerance in place of an exact comparison.
TEST(LevelTable, DistanceKeepsItsFractionUntilShown) {
  const auto to_next = xp_to_next_lvl(99.9);
  // An ASSERT and not an EXPECT: it ends the test here, where std::get on the wrong alternative
  // would throw.
  ASSERT_TRUE(std::holds_alternative<Number>(to_next));
  EXPECT_NEAR(std::get<Number>(to_next).as_double(), 0.1, 1e-9);
}

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

using testing::lines_of;

// Prints the sheet, answers its pause, and gives back what was shown.
std::vector<std::string> sheet_of(const Creature& hero) {
  // The single empty line is the answer to the pause that closes the sheet.
  testing::ScriptedConsole console({""});
  hero.get_status(console);
  // Nothing left over shows that the sheet did ask for that line. Without this check a sheet that
  // no longer paused could go unnoticed in tests that look at one line only.
  EXPECT_EQ(console.lines_left(), 0u) << "the sheet ends with a pause";
  return lines_of(console.transcript());
}

// Takes the hero from the real world content and not from a helper, so a change to the hero's
// starting attributes or name there shows up here.
TEST(StatusSheet, OfTheFreshHero) {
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

TEST(StatusSheet, ShowsLifestealAndXpBonusOnlyWhenThere) {
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  Weapon sword("a longsword", 5, "Longsword of the slurper", 2, 1500, "", 40, "Two-handed", "Melee",
               {{"incr_lifesteal", 0.1}}, "10 % lifesteal");
  Helmet cap("cap", 5, "Ysmeras thinking cap", 2, 20, "", 2, {{"incr_xp", 0.1}}, "+10 % XP gain");
  hero.inventory[RHand] = &sword;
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
  std::string label;
  // Changes the hero in place, either through its fields or by filling slots, before the sheet is
  // printed.
  std::function<void(Creature&)> setup;
  // The full line with its tabs, because the matcher compares entire lines and not parts of them.
  std::string line;
};

// Covers how the sheet formats numbers, which differs by line: hitpoints of 52.34 show one decimal
// as 52.3, weights up to two as 0.25, while armor and experience drop the fraction, so 99.9 shows
// as 99. At 6500 experience the level is 8 and the distance 12800 − 6500 = 6300.
class StatusLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StatusLine, Shows) {
  const LineCase& c = GetParam();
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  // Runs after construction, so hitpoints were already set to 45 for a bare hero. That is why an
  // amulet put on here raises the maximum to 47 and leaves the current 45 alone.
  c.setup(hero);
  EXPECT_THAT(sheet_of(hero), Contains(c.line));
}

// Items that the cases below put on; they live as long as the test program.
LegArmor blanket("a blanket", 1, "Old blanket", 0.5, 3, "", 0.5, {}, "");
// With the blanket, 0.5 + 8 makes 8.5 and shows as 8. These items stand at namespace scope so that
// the lambdas in the table can name them without capturing anything.
Boots boots("light boots", 1, "Leather boots", 2, 20, "", 8, {}, "");
// One case puts this single object into three carry slots at once. The weight is counted per slot,
// so 0.1 three times shows as 0.3.
Potion water("water", 1, "Well water", 0.1, 25, "", "restore_hitpoints", 20, "");
Amulet vigour("an amulet", 1, "Amulet", 0.05, 40, "", {{"incr_hp", 0.05}}, "");
Amulet precision("an amulet", 1, "Amulet", 0.05, 40, "", {{"incr_crit_chance", 10}}, "");
Ring might("a ring", 2, "Ring of Strength", 0.05, 40, "", {{"incr_strength", 2}}, "");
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

// The amulet does carry an effect, but on crit chance, so merely wearing something magical must
// not bring up either line.
TEST(StatusSheet, LeavesOutLifestealAndXpBonusWithoutThem) {
  Creature hero("Ann", "Human", 5, 5, 5, "Knight", 0, "", "", 90, "");
  hero.inventory[Neck] = &precision;
  const auto sheet = sheet_of(hero);
  // Matches only the start of a line, so the test fails whatever figure follows, a printed zero
  // included.
  EXPECT_THAT(sheet, Not(Contains(StartsWith("Lifesteal"))));
  EXPECT_THAT(sheet, Not(Contains(StartsWith("XP gain bonus"))));
}

}  // namespace
}  // namespace cellbound
