// Equipping, unequipping and dropping from the item screen: where each kind goes, every
// refusal, and what happens to the two-handed marker.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "support/hero_items.hpp"

namespace cellbound::testing {
namespace {

// One row of the equip table: what the hero holds, whose item screen is opened, and what must be
// shown and held after E is typed there. The data also steers the run, since notice decides how
// many lines are typed and how many screens are expected.
struct EquipCase {
  std::string label;
  // Pairs of item name and slot. A name in brackets, such as (Slicer) in LHand, is the marker of a
  // two-handed weapon held in RHand.
  std::vector<std::pair<std::string, int>> before;  // what the hero holds already
  std::string item;                                 // opened from "Carry 1" unless worn already
  // With Carry1 the test places the item itself; with another slot, the row's before list must
  // already have put it there.
  int from = Carry1;
  std::string notice;  // the message shown, or none
  // True where a refusal leads back to the item's own screen. False where the inventory follows,
  // which covers successful moves but also the refusals for kinds that are never worn.
  bool item_screen_again = false;
  // Slots left out are not checked, so a row has to list each slot it cares about. An empty slot
  // reads "Empty".
  std::map<int, std::string> after;  // slots as they are afterwards
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// EquipCase. Failure output then shows the label instead of the raw bytes of the struct.
void PrintTo(const EquipCase& c, std::ostream* os) { *os << c.label; }

class EquipByKind : public ::testing::TestWithParam<EquipCase> {};

// Runs one row: fills the slots, opens the item's screen, types E, then compares the notice, the
// screen that follows and the slots listed.
TEST_P(EquipByKind, MovesIntoAnEmptySlotOrRefuses) {
  const EquipCase& c = GetParam();
  HeroItems hero;
  hero.place(c.before);
  if (c.from == Carry1) hero.place(c.item, Carry1);

  // A notice waits for a line of its own, hence the extra empty one. ThirdWeaponRefused types E
  // and an empty line; ShieldIntoTheLeftHandWithoutANotice types E alone.
  std::vector<std::string> lines = {"E"};
  if (!c.notice.empty()) lines.push_back("");
  const auto& screens = hero.open(c.from, lines);

  // Fatal, because the checks below index into the screens. E alone gives three; a notice takes
  // index 2 and pushes the following screen to index 3.
  ASSERT_EQ(screens.size(), c.notice.empty() ? 3u : 4u);
  if (!c.notice.empty()) {
    EXPECT_EQ(screens[2], c.notice + "\n>\n");
  }
  EXPECT_TRUE(c.item_screen_again ? is_item_screen(screens.back())
                                  : is_inventory_screen(screens.back()));
  // Being some item screen is not enough: it must still show the item that was refused.
  if (c.item_screen_again) {
    EXPECT_THAT(screens.back(), ::testing::HasSubstr("Name: \t\t" + c.item));
  }
  const auto slots = hero.slots();
  for (const auto& [slot, shown] : c.after) {
    // The slot's name is added to the message, as the compared texts alone would not tell which
    // slot is wrong.
    EXPECT_EQ(slots[slot], shown) << slot_names[slot];
  }
}

// Expected for a one-handed weapon or a shield when neither hand is free. The marker counts as a
// taken hand: Stone is refused this way beside a wielded Slicer.
const std::string both_hands_taken = "You already carry items in both your hands.";
// Expected for a two-handed weapon as soon as either hand holds something, so a single shield is
// enough, whichever hand it is in.
const std::string hands_not_free =
    "Can't do that. You need both hands free to wield a two-handed weapon.";

// The rows cover, for each wearable kind, an empty slot and a taken one. For the hands the order
// matters: with Stone in RHand a second weapon goes to LHand, while a shield starts with LHand and
// falls back to RHand. A refusal over a taken slot keeps the item in Carry1 and returns to its
// screen. The never-worn rows pin the exact wording for each kind, which differs between key,
// potion and notebook. Labels become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EquipTest, EquipByKind,
    ::testing::Values(
        // Hands: weapons try the right hand first, shields the left.
        EquipCase{"WeaponIntoTheRightHand",
                  {},
                  "Stone",
                  Carry1,
                  "You equipped Stone.",
                  false,
                  {{RHand, "Stone"}, {LHand, "Empty"}, {Carry1, "Empty"}}},
        EquipCase{"SecondWeaponIntoTheLeftHand",
                  {{"Stone", RHand}},
                  "Wooden baton",
                  Carry1,
                  "You equipped Wooden baton.",
                  false,
                  {{RHand, "Stone"}, {LHand, "Wooden baton"}, {Carry1, "Empty"}}},
        EquipCase{"ThirdWeaponRefused",
                  {{"Stone", RHand}, {"Wooden baton", LHand}},
                  "Twin dagger",
                  Carry1,
                  both_hands_taken,
                  true,
                  {{RHand, "Stone"}, {LHand, "Wooden baton"}, {Carry1, "Twin dagger"}}},
        EquipCase{"ShieldIntoTheLeftHandWithoutANotice",
                  {},
                  "Round shield",
                  Carry1,
                  "",
                  false,
                  {{LHand, "Round shield"}, {RHand, "Empty"}, {Carry1, "Empty"}}},
        EquipCase{"WeaponAfterAShield",
                  {{"Round shield", LHand}},
                  "Stone",
                  Carry1,
                  "You equipped Stone.",
                  false,
                  {{LHand, "Round shield"}, {RHand, "Stone"}}},
        EquipCase{"ShieldIntoTheRightHandWhenTheLeftIsTaken",
                  {{"Stone", LHand}},
                  "Round shield",
                  Carry1,
                  "",
                  false,
                  {{LHand, "Stone"}, {RHand, "Round shield"}}},
        EquipCase{"ShieldRefusedWithBothHandsTaken",
                  {{"Stone", RHand}, {"Wooden baton", LHand}},
                  "Round shield",
                  Carry1,
                  both_hands_taken,
                  true,
                  {{Carry1, "Round shield"}}},
        // Two-handed weapons need both hands and leave their marker in the left.
        EquipCase{"TwoHandedTakesBothHands",
                  {},
                  "Knights axe",
                  Carry1,
                  "You equipped Knights axe.",
                  false,
                  {{RHand, "Knights axe"}, {LHand, "(Knights axe)"}, {Carry1, "Empty"}}},
        EquipCase{"TwoHandedRefusedWithAShieldInTheLeftHand",
                  {{"Round shield", LHand}},
                  "Knights axe",
                  Carry1,
                  hands_not_free,
                  true,
                  {{LHand, "Round shield"}, {RHand, "Empty"}, {Carry1, "Knights axe"}}},
        EquipCase{"TwoHandedRefusedWithAShieldInTheRightHand",
                  {{"Round shield", RHand}},
                  "Knights axe",
                  Carry1,
                  hands_not_free,
                  true,
                  {{LHand, "Empty"}, {RHand, "Round shield"}, {Carry1, "Knights axe"}}},
        EquipCase{"TwoHandedRefusedBesideAnotherTwoHanded",
                  {{"Slicer", RHand}, {"(Slicer)", LHand}},
                  "Knights axe",
                  Carry1,
                  hands_not_free,
                  true,
                  {{LHand, "(Slicer)"}, {RHand, "Slicer"}, {Carry1, "Knights axe"}}},
        EquipCase{"OneHandedRefusedBesideATwoHanded",
                  {{"Slicer", RHand}, {"(Slicer)", LHand}},
                  "Stone",
                  Carry1,
                  both_hands_taken,
                  true,
                  {{LHand, "(Slicer)"}, {RHand, "Slicer"}, {Carry1, "Stone"}}},
        // One slot for each other wearable kind.
        EquipCase{"ArmorOnTheTorso",
                  {},
                  "Rusty breastplate",
                  Carry1,
                  "You equipped Rusty breastplate.",
                  false,
                  {{Torso, "Rusty breastplate"}}},
        EquipCase{"ArmorRefused",
                  {{"Knights breastplate", Torso}},
                  "Rusty breastplate",
                  Carry1,
                  "You already wear something on your upper body.",
                  true,
                  {{Torso, "Knights breastplate"}, {Carry1, "Rusty breastplate"}}},
        EquipCase{"LegArmorOnTheLegs",
                  {},
                  "Old blanket",
                  Carry1,
                  "You equipped Old blanket.",
                  false,
                  {{Legs, "Old blanket"}}},
        EquipCase{"LegArmorRefused",
                  {{"Old blanket", Legs}},
                  "Iron leggings",
                  Carry1,
                  "You already wear something on your legs.",
                  true,
                  {{Legs, "Old blanket"}, {Carry1, "Iron leggings"}}},
        EquipCase{"HelmetOnTheHead",
                  {},
                  "Knights helmet",
                  Carry1,
                  "You equipped Knights helmet.",
                  false,
                  {{Head, "Knights helmet"}}},
        EquipCase{"HelmetRefused",
                  {{"Ysmeras thinking cap", Head}},
                  "Knights helmet",
                  Carry1,
                  "You already wear something on your head.",
                  true,
                  {{Head, "Ysmeras thinking cap"}, {Carry1, "Knights helmet"}}},
        EquipCase{"BootsOnTheFeet",
                  {},
                  "Leather boots",
                  Carry1,
                  "You equipped Leather boots.",
                  false,
                  {{Feet, "Leather boots"}}},
        EquipCase{"BootsRefused",
                  {{"Sturdy boots", Feet}},
                  "Leather boots",
                  Carry1,
                  "You already wear something on your feet.",
                  true,
                  {{Feet, "Sturdy boots"}, {Carry1, "Leather boots"}}},
        EquipCase{"AmuletAroundTheNeck",
                  {},
                  "Amulet of Precision",
                  Carry1,
                  "You equipped Amulet of Precision.",
                  false,
                  {{Neck, "Amulet of Precision"}}},
        EquipCase{"AmuletRefused",
                  {{"Bone amulet", Neck}},
                  "Amulet of Precision",
                  Carry1,
                  "You already wear something around your neck.",
                  true,
                  {{Neck, "Bone amulet"}, {Carry1, "Amulet of Precision"}}},
        EquipCase{"RingOnTheFinger",
                  {},
                  "Ring of Strength",
                  Carry1,
                  "You equipped Ring of Strength.",
                  false,
                  {{Finger, "Ring of Strength"}}},
        EquipCase{"RingRefused",
                  {{"Copper ring", Finger}},
                  "Ring of Strength",
                  Carry1,
                  "You already wear a ring on your finger.",
                  true,
                  {{Finger, "Copper ring"}, {Carry1, "Ring of Strength"}}},
        // What is never worn, and what is worn already.
        EquipCase{"KeyIsNeverWorn",
                  {},
                  "Gate key",
                  Carry1,
                  "Gate key is key and cannot be equipped.",
                  false,
                  {{Carry1, "Gate key"}}},
        EquipCase{"PotionIsNeverWorn",
                  {},
                  "Small healing potion",
                  Carry1,
                  "Small healing potion is a potion and cannot be equipped.",
                  false,
                  {{Carry1, "Small healing potion"}}},
        EquipCase{"ReadableIsNeverWorn",
                  {},
                  "Wilhelms notebook",
                  Carry1,
                  "Wilhelms notebook is Notebook and cannot be equipped.",
                  false,
                  {{Carry1, "Wilhelms notebook"}}},
        EquipCase{"AWornItemIsEquippedAlready",
                  {{"Stone", LHand}},
                  "Stone",
                  LHand,
                  "You already have that item equipped.",
                  true,
                  {{LHand, "Stone"}, {RHand, "Empty"}}}),
    [](const auto& info) { return info.param.label; });

// The empty line answers the notice that equipping a weapon gives; the slot alone is checked, as
// the table covers the screens.
TEST(EquipTest, LowerCaseEActsLikeE) {
  HeroItems hero;
  hero.place("Stone", Carry1);
  hero.open(Carry1, {"e", ""});
  EXPECT_EQ(hero.slots()[RHand], "Stone");
}

// Checks that "already equipped" goes by the object and not by its name. A comparison by name
// would give the message for an item already worn instead of the one for hands that are not free.
TEST(EquipTest, TheHeldItemItselfCountsNotAnEqualOne) {
  // Two equal axes: wielding one does not make the other one equipped.
  HeroItems hero;
  Game& game = hero.game();
  std::vector<Item*> axes;
  // The axes are taken from the world's own list, since the test needs two distinct objects that
  // share a name.
  for (const auto& item : game.world->items) {
    if (item->name == "Knights axe") axes.push_back(item.get());
  }
  // Fatal, because both axes are indexed next. It also ties the test to world content: adding or
  // removing a Knights axe breaks it here.
  ASSERT_EQ(axes.size(), 2u);
  // Slots are set directly to decide which of the two axes goes where. The marker in the left hand
  // is plain text, not an item, just as wielding would leave it.
  game.hero().inventory[RHand] = axes[0];
  game.hero().inventory[LHand] = std::string("(Knights axe)");
  game.hero().inventory[Carry1] = axes[1];

  const auto& screens = hero.open(Carry1, {"E", ""});

  EXPECT_EQ(screens[2], hands_not_free + "\n>\n");
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fills all four carry slots, so that an unequipped item has no slot to go to and must land on the
// current side of the room.
const std::vector<std::pair<std::string, int>> full_carry = {
    {"Gate key", Carry1}, {"Small key", Carry2}, {"Gold key", Carry3}, {"A bag of nuts", Carry4}};

// One row of the unequip and drop table. Unlike EquipCase it has no notice, because none of these
// moves shows one, and every item, including the one to be moved, comes from the before list.
struct MoveCase {
  std::string label;
  std::vector<std::pair<std::string, int>> before;
  int slot;             // the item screen's slot
  std::string command;  // "N" or "D"
  std::map<int, std::string> after;
  // Names of items only; left empty, it demands that the side has gained nothing at all.
  std::vector<std::string> side_gains;  // appended to the current side, in order
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }

// A suite of its own, since each GoogleTest fixture of this kind takes a single parameter type.
class UnequipAndDrop : public ::testing::TestWithParam<MoveCase> {};

// Joins two lists of placements. The first is taken by value and extended as a copy, so full_carry
// stays unchanged for the other rows.
std::vector<std::pair<std::string, int>> with(
    std::vector<std::pair<std::string, int>> items,
    const std::vector<std::pair<std::string, int>>& more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Runs one row and checks both places an item can end up: the hero's slots and the current side of
// the room.
TEST_P(UnequipAndDrop, MovesTheItemWithoutANotice) {
  const MoveCase& c = GetParam();
  HeroItems hero;
  // Moves away from South, where a game starts, so an item put on a fixed side rather than the
  // current one would be noticed.
  hero.game().state.active_part = Side::East;
  // The side may hold things from the start, so the gains are counted from this size on and not
  // from zero.
  const std::size_t side_before = hero.game().current_side().size();
  hero.place(c.before);

  const auto& screens = hero.open(c.slot, {c.command});

  // Three screens and no more: a notice would have added a fourth and left the inventory at index
  // 3.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(is_inventory_screen(screens[2]));
  const auto slots = hero.slots();
  for (const auto& [slot, shown] : c.after) EXPECT_EQ(slots[slot], shown) << slot_names[slot];
  const SideList& side = hero.game().current_side();
  // Fatal, because the loop below indexes past side_before. The sum also catches an item that was
  // added twice or a marker that was dropped along with its weapon.
  ASSERT_EQ(side.size(), side_before + c.side_gains.size());
  for (std::size_t i = 0; i < c.side_gains.size(); ++i) {
    // An entry can also be a text, a being or a fixture; as_item then gives nullptr, and the fatal
    // check below stops before it is dereferenced.
    const Item* item = as_item(side[side_before + i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, c.side_gains[i]);
  }
}

// Unequipping prefers the first empty carry slot and uses the side only when all four are full:
// with Gate key in Carry1, Stone goes to Carry2. Dropping goes to the side even when carry slots
// are free. The left hand is cleared along with a two-handed weapon only if that weapon was
// wielded, so dropping Knights axe from Carry2 must leave the Round shield in LHand. The last row
// types a lower-case d, which covers the other spelling of the command.
INSTANTIATE_TEST_SUITE_P(
    ItemMovesTest, UnequipAndDrop,
    ::testing::Values(MoveCase{"UnequipIntoTheFirstEmptyCarrySlot",
                               {{"Stone", RHand}, {"Gate key", Carry1}},
                               RHand,
                               "N",
                               {{RHand, "Empty"}, {Carry1, "Gate key"}, {Carry2, "Stone"}},
                               {}},
                      MoveCase{"UnequipTwoHandedEmptiesBothHands",
                               {{"Knights axe", RHand}, {"(Knights axe)", LHand}},
                               RHand,
                               "N",
                               {{RHand, "Empty"}, {LHand, "Empty"}, {Carry1, "Knights axe"}},
                               {}},
                      MoveCase{
                          "UnequipHelmetLeavesTheLeftHand",
                          {{"Round shield", LHand}, {"Knights helmet", Head}},
                          Head,
                          "N",
                          {{LHand, "Round shield"}, {Head, "Empty"}, {Carry1, "Knights helmet"}},
                          {}},
                      MoveCase{"UnequipWithFullCarrySlotsGoesToTheSide",
                               with(full_carry, {{"Stone", RHand}}),
                               RHand,
                               "N",
                               {{RHand, "Empty"}, {Carry1, "Gate key"}, {Carry4, "A bag of nuts"}},
                               {"Stone"}},
                      MoveCase{"UnequipTwoHandedWithFullCarrySlotsEmptiesBothHands",
                               with(full_carry, {{"Knights axe", RHand}, {"(Knights axe)", LHand}}),
                               RHand,
                               "N",
                               {{RHand, "Empty"}, {LHand, "Empty"}},
                               {"Knights axe"}},
                      MoveCase{"DropFromACarrySlot",
                               {{"Gate key", Carry3}},
                               Carry3,
                               "D",
                               {{Carry3, "Empty"}},
                               {"Gate key"}},
                      MoveCase{"DropAWornItem",
                               {{"Stone", LHand}, {"Wooden baton", RHand}},
                               LHand,
                               "D",
                               {{LHand, "Empty"}, {RHand, "Wooden baton"}},
                               {"Stone"}},
                      MoveCase{"DropTwoHandedFromTheRightHandEmptiesBothHands",
                               {{"Knights axe", RHand}, {"(Knights axe)", LHand}},
                               RHand,
                               "D",
                               {{RHand, "Empty"}, {LHand, "Empty"}},
                               {"Knights axe"}},
                      MoveCase{"DropTwoHandedFromACarrySlotLeavesTheShield",
                               {{"Round shield", LHand}, {"Knights axe", Carry2}},
                               Carry2,
                               "D",
                               {{LHand, "Round shield"}, {Carry2, "Empty"}},
                               {"Knights axe"}},
                      MoveCase{"DropWithFullCarrySlots",
                               full_carry,
                               Carry4,
                               "d",
                               {{Carry1, "Gate key"}, {Carry4, "Empty"}},
                               {"A bag of nuts"}}),
    [](const auto& info) { return info.param.label; });

// N on an item in a carry slot must change nothing. Unlike the equip refusals over a taken slot,
// this one leads on to the inventory and not back to the item's screen.
TEST(ItemMovesTest, UnequippingACarriedItemIsRefused) {
  // A weapon, a key and a potion: the refusal depends on the slot, so it must be the same for an
  // item that could be worn and for those that could not.
  for (const char* item : {"Stone", "Gate key", "Small healing potion"}) {
    SCOPED_TRACE(item);
    // A new hero for each item, so that nothing carries over from the round before.
    HeroItems hero;
    hero.place(item, Carry2);
    const auto& screens = hero.open(Carry2, {"N", ""});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], "Item is not equipped.\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
    EXPECT_EQ(hero.slots()[Carry2], item);
  }
}

// Follows an unequipped item through the screens: with the carry slots full, Stone lands on the
// East side and must be listed when that side is explored.
TEST(ItemMovesTest, AnItemUnequippedOntoTheSideIsOfferedThere) {
  HeroItems hero;
  hero.game().state.active_part = Side::East;
  hero.place(with(full_carry, {{"Stone", RHand}}));

  // Unequip, back to the room, explore the East side again.
  const auto& screens = hero.open(RHand, {"N", "M", "3"});

  // The Old blanket belongs to the East side from the start and keeps number 1; Stone was
  // appended, so it comes second.
  EXPECT_THAT(screens.back(), HasSubstr("You find the following items:\n\n(1) Old blanket "));
  EXPECT_THAT(screens.back(),
              HasSubstr("\n(2) Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)\n"));
}

// Guards against a weight check creeping into moves that do not change what the hero holds in
// total.
TEST(ItemMovesTest, NoWeightIsTestedWhenItemsMoveBetweenSlots) {
  // Far above the capacity of 15 kg: equipping and unequipping still work.
  HeroItems hero;
  hero.place({{"Rusty breastplate", Torso},
              {"Generals breastplate", Carry1},
              {"Slicer", Carry2},
              {"Iron leggings", Carry3}});
  // N moves the Rusty breastplate to Carry4, the only free carry slot. In the inventory that
  // follows, 9 opens Carry1, E puts the Generals breastplate on the now empty torso, and the empty
  // line answers the notice.
  hero.open(Torso, {"N", "9", "E", ""});
  // The two breastplates have changed roles, and Carry1 stays empty because the first one had
  // already moved to Carry4 before it was freed.
  EXPECT_EQ(hero.slots()[Torso], "Generals breastplate");
  EXPECT_EQ(hero.slots()[Carry4], "Rusty breastplate");
  EXPECT_EQ(hero.slots()[Carry1], "Empty");
}

}  // namespace
}  // namespace cellbound::testing
