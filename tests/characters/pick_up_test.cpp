/*
 * Checks how an item enters and leaves a hero's carry slots. A table of offers feeds one
 * parameterized test, which fills some slots, offers one item and compares the inventory with a
 * copy taken beforehand; removal is tested apart. Slots point to items that the tests own, so an
 * item is recognized by its address.
 */
#include "characters/pick_up.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "items/item.hpp"

namespace cellbound {
namespace {

// The load is boots 3 + pebbles + item against 15: an item of 12 just fits, 12.5 does not. An item
// of 10 with four pebbles makes 17 and also finds no free slot, which fixes that weight is judged
// before space.
struct Offer {
  const char* name;
  Number item_weight;
  std::vector<int> taken;  // carry slots that already hold a pebble
  PickUp outcome;
  std::optional<int> slot;  // where the item lands
};

// The hero's strength of 5 carries 15; a pebble weighs 1. The worn boots weigh 3 and count.
const Offer offers[] = {
    {"IntoTheFirstCarrySlot", 2, {}, PickUp::PickedUp, Carry1},
    {"IntoTheFirstEmptyOne", 2, {Carry1, Carry3}, PickUp::PickedUp, Carry2},
    {"UpToTheCapacityExactly", 12, {}, PickUp::PickedUp, Carry1},
    {"OverTheCapacity", 12.5, {}, PickUp::Overburdened, std::nullopt},
    {"OverburdenedBeforeFull",
     10,
     {Carry1, Carry2, Carry3, Carry4},
     PickUp::Overburdened,
     std::nullopt},
    {"NoEmptyCarrySlot", 1, {Carry1, Carry2, Carry3, Carry4}, PickUp::NoSpace, std::nullopt},
};

class PickUpTest : public ::testing::TestWithParam<Offer> {};

TEST_P(PickUpTest, TakesTheItemWithinTheCapacityIntoAFreeCarrySlot) {
  const Offer& offer = GetParam();
  Creature hero("Ann", "Unknown", 5, 5, 5, "", 0, "", "", 80, "");
  Armor boots("light boots", 1, "Boots", 3, 10, "", 1, EffectMap{}, "No additional effects");
  hero.inventory[Feet] = &boots;
  // A deque leaves its elements in place as it grows at the end; a vector could move them and
  // break the pointers in the inventory.
  std::deque<Key> pebbles;
  for (const int slot : offer.taken) {
    hero.inventory[slot] = &pebbles.emplace_back("a pebble", 1, "Pebble", 1, 10, "", "");
  }
  const auto before = hero.inventory.slots;
  Key item("a stone", 1, "Stone", offer.item_weight, 10, "", "");

  EXPECT_EQ(pick_up(hero, item), offer.outcome);

  EXPECT_EQ(hero.inventory.find(&item), offer.slot);
  for (int slot = 0; slot < slot_count; ++slot) {
    // Without an expected slot this holds for every slot, so a refused item must leave the whole
    // inventory unchanged.
    if (slot != offer.slot) {
      EXPECT_EQ(hero.inventory[slot], before[slot]) << slot_names[slot];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Offers, PickUpTest, ::testing::ValuesIn(offers),
                         [](const auto& info) { return std::string(info.param.name); });

// Both keys have equal values, so only the address tells them apart: Carry2 is passed over, Carry3
// is emptied, and the repeated entry in Carry4 stays.
TEST(RemoveItemTest, EmptiesTheFirstCarrySlotHoldingThatVeryItem) {
  Creature hero("Ann", "Unknown", 5, 5, 5, "", 0, "", "", 80, "");
  Key key("key", 1, "Key", 0, 10, "", "");
  Key other("key", 1, "Key", 0, 10, "", "");
  hero.inventory[LHand] = &key;  // worn slots are not looked at
  hero.inventory[Carry2] = &other;
  hero.inventory[Carry3] = &key;
  hero.inventory[Carry4] = &key;

  remove_item(hero, key);

  EXPECT_EQ(item_in(hero.inventory[LHand]), &key);
  EXPECT_EQ(item_in(hero.inventory[Carry2]), &other);
  EXPECT_TRUE(is_empty(hero.inventory[Carry3]));
  EXPECT_EQ(item_in(hero.inventory[Carry4]), &key);
}

}  // namespace
}  // namespace cellbound
