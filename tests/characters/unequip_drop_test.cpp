// Unequipping and dropping: where the item goes and what happens to the two-handed marker.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "items/hero_items.hpp"

namespace cellbound::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fills the four carry slots, so that an item taken off finds no empty one and has to go to the
// current side of the room.
const std::vector<std::pair<std::string, int>> full_carry = {
    {"Gate key", Carry1}, {"Small key", Carry2}, {"Gold key", Carry3}, {"A bag of nuts", Carry4}};

// One move: the items placed beforehand, the slot opened, the command given there, and what slots
// and side hold afterwards.
struct MoveCase {
  std::string label;
  // Pairs of item name and slot. A name in parentheses is the marker that a two-handed weapon
  // leaves in the left hand.
  std::vector<std::pair<std::string, int>> before;
  int slot;             // the item screen's slot
  std::string command;  // "N" or "D"
  // Lists just the slots worth checking, by the text shown for them, with "Empty" for a free one.
  // Slots left out are not compared.
  std::map<int, std::string> after;
  // When empty, the side must have kept its length.
  std::vector<std::string> side_gains;  // appended to the current side, in order
};

// GoogleTest finds this function through the type's namespace and prints the label in its messages
// instead of the raw bytes of the case.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }

class UnequipAndDrop : public ::testing::TestWithParam<MoveCase> {};

// Takes the first list by value, so full_carry itself stays unchanged when a case adds to it.
std::vector<std::pair<std::string, int>> with(
    std::vector<std::pair<std::string, int>> items,
    const std::vector<std::pair<std::string, int>>& more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Three screens mean that the command led straight back to the inventory. A notice would add a
// screen in between, as in the refusal test below.
TEST_P(UnequipAndDrop, MovesTheItemWithoutANotice) {
  const MoveCase& c = GetParam();
  HeroItems hero;
  // Chosen before the side is counted, so that the counts before and after the move are of the
  // same side.
  hero.game().state.active_part = Side::East;
  // The side may hold things already, so gains are looked for from this index on and not from the
  // start.
  const std::size_t side_before = hero.game().current_side().size();
  hero.place(c.before);

  const auto& screens = hero.open(c.slot, {c.command});

  // Stops the test here if a screen is missing, since the next line reads the third one.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(is_inventory_screen(screens[2]));
  const auto slots = hero.slots();
  for (const auto& [slot, shown] : c.after) EXPECT_EQ(slots[slot], shown) << slot_names[slot];
  const SideList& side = hero.game().current_side();
  // The exact length catches an item that is lost or put down twice, and keeps the indexes below
  // within the list.
  ASSERT_EQ(side.size(), side_before + c.side_gains.size());
  for (std::size_t i = 0; i < c.side_gains.size(); ++i) {
    // A side can hold beings as well as items, so the result is checked for null before the name
    // is read.
    const Item* item = as_item(side[side_before + i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, c.side_gains[i]);
  }
}

// The two-handed cases come in pairs of opposites. An axe leaving the right hand must clear its
// marker from the left hand too, but an axe dropped from a carry slot must leave the shield in the
// left hand alone. In the first case Carry1 is taken, so the stone lands in Carry2. The last case
// gives a small "d", which has to work like "D".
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

// Tried with a weapon, a key and a potion, as the refusal must depend on the slot and not on the
// kind of item.
TEST(ItemMovesTest, UnequippingACarriedItemIsRefused) {
  for (const char* item : {"Stone", "Gate key", "Small healing potion"}) {
    SCOPED_TRACE(item);
    HeroItems hero;
    hero.place(item, Carry2);
    // The empty line answers the pause after the notice, which makes this four screens and not
    // three.
    const auto& screens = hero.open(Carry2, {"N", ""});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], "Item is not equipped.\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
    EXPECT_EQ(hero.slots()[Carry2], item);
  }
}

// Follows an item through to the room's own listing: with the carry slots full the stone goes to
// the East side, and exploring that side has to offer it.
TEST(ItemMovesTest, AnItemUnequippedOntoTheSideIsOfferedThere) {
  HeroItems hero;
  hero.game().state.active_part = Side::East;
  hero.place(with(full_carry, {{"Stone", RHand}}));

  // Unequip, back to the room, explore the East side again.
  const auto& screens = hero.open(RHand, {"N", "M", "3"});

  // The blanket was on this side before, so the stone, added at the end, is number 2.
  EXPECT_THAT(screens.back(), HasSubstr("You find the following items:\n\n(1) Old blanket "));
  EXPECT_THAT(screens.back(),
              HasSubstr("\n(2) Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)\n"));
}

TEST(ItemMovesTest, NoWeightIsTestedWhenItemsMoveBetweenSlots) {
  // Far above the capacity of 15 kg: equipping and unequipping still work.
  HeroItems hero;
  hero.place({{"Rusty breastplate", Torso},
              {"Generals breastplate", Carry1},
              {"Slicer", Carry2},
              {"Iron leggings", Carry3}});
  // "N" takes off the rusty breastplate, which goes to Carry4, the one carry slot still free. "9"
  // and "E" then put on the breastplate from Carry1, which leaves that slot empty.
  hero.open(Torso, {"N", "9", "E", ""});
  EXPECT_EQ(hero.slots()[Torso], "Generals breastplate");
  EXPECT_EQ(hero.slots()[Carry4], "Rusty breastplate");
  EXPECT_EQ(hero.slots()[Carry1], "Empty");
}

}  // namespace
}  // namespace cellbound::testing
