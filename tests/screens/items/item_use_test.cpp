// Using and reading items from the item screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/texts.hpp"
#include "support/hero_items.hpp"

namespace cellbound::testing {
namespace {

// The label becomes the test's name, so it may hold only letters, digits and underscores.
// Hitpoints may be whole or real, and the expected result fixes the kind as well as the value.
struct PotionCase {
  std::string label;
  Number hitpoints;
  std::string potion;
  std::string shown;  // the screen of the potion
  Number after;
};

void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.label; }

class PotionUse : public ::testing::TestWithParam<PotionCase> {};

TEST_P(PotionUse, HealsPointByPointUpToTheMaximumAndIsUsedUp) {
  const PotionCase& c = GetParam();
  HeroItems hero;
  hero.hero().hitpoints = c.hitpoints;
  hero.place(c.potion, Carry2);

  // The item screen clears, then the potion's own screen.
  const auto& screens = hero.open(Carry2, {"U", ""});

  // The five are the screen at index 0, the item screen, the cleared screen, the potion's text
  // with its wait, and the inventory.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[2], "");
  EXPECT_EQ(screens[3], c.shown + ">\n");
  EXPECT_TRUE(is_inventory_screen(screens[4]));
  EXPECT_EQ(hero.slots()[Carry2], "Empty");
  EXPECT_EQ(hero.hero().hitpoints, c.after);
  // The kind is checked apart from the value: a whole number must stay whole and a real must stay
  // real, which also decides whether the text says "45" or "46.0".
  EXPECT_EQ(hero.hero().hitpoints.is_real(), c.after.is_real());
}

// The small potion is worth 40 points. From 20 only 25 fit, so points are left over and the notice
// appears; from 5 all 40 fit exactly and it does not. A hero at 44.6 is still below 45, gets one
// more point and ends at 45.6, shown as 46.0. The nuts give 25, so 19.5 becomes 44.5 and is shown
// as 44.0.
INSTANTIATE_TEST_SUITE_P(
    ItemUseTest, PotionUse,
    ::testing::Values(PotionCase{"LeftOverPointsShowTheFullNotice", 20, "Small healing potion",
                                 "You used Small healing potion.\nYou are now fully healed.\n"
                                 "Your HP is now 45 (of 45).\n",
                                 45},
                      PotionCase{"ExactlyTheGapShowsNoNotice", 5, "Small healing potion",
                                 "You used Small healing potion.\nYour HP is now 45 (of 45).\n",
                                 45},
                      PotionCase{"AtTheMaximumHealsNothing", 45, "Small healing potion",
                                 "You used Small healing potion.\nYou are now fully healed.\n"
                                 "Your HP is now 45 (of 45).\n",
                                 45},
                      PotionCase{"ARealEndsBelowOnePointAboveTheMaximum", 44.6,
                                 "Small healing potion",
                                 "You used Small healing potion.\nYou are now fully healed.\n"
                                 "Your HP is now 46.0 (of 45).\n",
                                 45.6},
                      PotionCase{"FewerPointsThanTheGap", 10, "A bag of nuts",
                                 "You used A bag of nuts.\nYour HP is now 35 (of 45).\n", 35},
                      PotionCase{"RoundingSendsAHalfToTheEvenNeighbour", 19.5, "A bag of nuts",
                                 "You used A bag of nuts.\nYour HP is now 44.0 (of 45).\n", 44.5}),
    [](const auto& info) { return info.param.label; });

// The rule as the game's texts tell it: one point at a time, for each whole number below the
// draught's value, as long as the hero is below the maximum.
struct Healed {
  Number hitpoints;
  // Set only when a point was still to be given and the hero was no longer below the maximum.
  bool full_notice = false;
};
Healed heal_point_by_point(Number hitpoints, Number most, Number value) {
  // A fraction counts as one more point: a value of 2.5 gives points for 0, 1 and 2, so three in
  // all. Zero or a negative value never enters the loop, so even a hero at the maximum gets no
  // notice.
  for (std::int64_t point = 0; Number(point) < value; ++point) {
    // The check comes before the point is added, so 44.9 may rise to 45.9, and a hero already at
    // 50 stays there instead of being lowered to 45. Returning here also keeps a draught of
    // 1'000'000 cheap, since at most 45 points are added from these starting values.
    if (!(hitpoints < most)) return {hitpoints, true};
    hitpoints += 1;
  }
  return {hitpoints, false};
}

TEST(ItemUseTest, AnyDraughtHealsAsPointByPointWouldAndCostsTheSame) {
  // The hero's maximum is 45 (strength 5).
  const Number hitpoints[] = {1, 44, 45, 50, 0.5, 37.5, 44.9, 45.0, Number::real(-0.0)};
  const Number values[] = {0, -3, 1, 2, 44, 45, 0.25, 2.5, 7.5, 44.5, 1'000'000, 999'999.5};
  for (const Number before : hitpoints) {
    for (const Number value : values) {
      SCOPED_TRACE(fmt::format("{} hitpoints, a draught of {}", before, value));
      // Each of the 108 pairs needs its own hero and world, because the draught is used up and is
      // added to the world under the same name each time.
      HeroItems hero;
      hero.game().world->add_item<Potion>("a vial", 1, "Test draught", 0.1, 25, "Clear.",
                                          "restore_hitpoints", value, "Heals");
      hero.hero().hitpoints = before;
      hero.place("Test draught", Carry1);
      const auto& screens = hero.open(Carry1, {"U", ""});
      const Healed expected = heal_point_by_point(before, 45, value);
      ASSERT_EQ(screens.size(), 5u);
      // The text shows hitpoints rounded to no decimals; the checks below compare the unrounded
      // value.
      EXPECT_EQ(screens[3], fmt::format("You used Test draught.\n{}Your HP is now {} (of 45).\n>\n",
                                        expected.full_notice ? "You are now fully healed.\n" : "",
                                        expected.hitpoints.round(0)));
      EXPECT_EQ(hero.hero().hitpoints, expected.hitpoints);
      EXPECT_EQ(hero.hero().hitpoints.is_real(), expected.hitpoints.is_real());
    }
  }
}

TEST(ItemUseTest, TheMaximumCountsWornItems) {
  // The ring adds 2 strength: a maximum of 55.
  HeroItems hero;
  hero.place({{"Ring of Strength", Finger}, {"Small healing potion", Carry1}});
  const auto& screens = hero.open(Carry1, {"u", ""});
  // Both numbers must be 55: the ring has to raise the limit for healing as well as the maximum
  // that is displayed.
  EXPECT_EQ(screens[3],
            "You used Small healing potion.\nYou are now fully healed.\n"
            "Your HP is now 55 (of 55).\n>\n");
}

TEST(ItemUseTest, APotionWithAnotherEffectIsUsedUpWithoutHealing) {
  HeroItems hero;
  // Only the effect's name differs from a healing draught. The value of 10 must not be added, so
  // 20 hitpoints stay 20 and no HP line is shown, yet the potion is still spent.
  hero.game().world->add_item<Potion>("a vial", 1, "Odd vial", 0.1, 25, "Murky.", "glow", 10,
                                      "Glows");
  hero.hero().hitpoints = 20;
  hero.place("Odd vial", Carry1);
  const auto& screens = hero.open(Carry1, {"U", ""});
  EXPECT_EQ(screens[3], "You used Odd vial.\n>\n");
  EXPECT_EQ(hero.hero().hitpoints, Number(20));
  EXPECT_EQ(hero.slots()[Carry1], "Empty");
}

TEST(ItemUseTest, OtherKindsCannotBeUsedAndStay) {
  const std::pair<const char*, const char*> cases[] = {
      {"Stone", "Stone is a stone and cannot be used like that."},
      {"Gate key", "Gate key is key and cannot be used like that."},
      {"Old blanket", "Old blanket is a blanket and cannot be used like that."},
      {"Amulet of Precision", "Amulet of Precision is an amulet and cannot be used like that."}};
  for (const auto& [item, message] : cases) {
    SCOPED_TRACE(item);
    HeroItems hero;
    hero.place(item, Carry1);
    // The menus of these kinds offer no Use, but U is still accepted: it gives the item's own
    // refusal and then the inventory, not the message for an invalid command.
    const auto& screens = hero.open(Carry1, {"U", ""});
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[3], std::string(message) + "\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[4]));
    EXPECT_EQ(hero.slots()[Carry1], item);
  }
}

TEST(ItemUseTest, RingsAndReadablesShowAnEmptyScreenAndWait) {
  for (const char* item : {"Ring of Strength", "Wilhelms notebook"}) {
    SCOPED_TRACE(item);
    HeroItems hero;
    hero.place(item, Carry1);
    const auto& screens = hero.open(Carry1, {"U", ""});
    // One screen fewer than for other items: nothing is printed after the clearing, so the wait's
    // ">" stands alone on the screen that is otherwise left empty.
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], ">\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
    EXPECT_EQ(hero.slots()[Carry1], item);
  }
}

TEST(ReadItemTest, TheNotebookShowsEachPageOnAClearedScreenThenTheInventory) {
  HeroItems hero;
  hero.place("Wilhelms notebook", Carry3);
  // After "r", one empty line is needed for each of the five pages, since each page waits before
  // the next is shown.
  const auto& screens = hero.open(Carry3, {"r", "", "", "", "", ""});

  ASSERT_EQ(screens.size(), 9u);
  EXPECT_EQ(screens[2], "");
  for (int page = 1; page <= 5; ++page) {
    // Pages count from 1 and the text table from 0, so page 1 is screen 3 with entry 0, and page 5
    // is screen 7 with entry 4.
    EXPECT_EQ(screens[2 + page], fmt::format("---- Wilhelms notebook ----\nPage {}: {}\n>\n", page,
                                             texts::notebook_pages[page - 1]));
  }
  // The loop takes its expected text from the table, so this literal pins the start of the first
  // page independently. The page text itself begins with a newline.
  EXPECT_THAT(screens[3], ::testing::StartsWith("---- Wilhelms notebook ----\nPage 1: \nSoldag"));
  EXPECT_TRUE(is_inventory_screen(screens[8]));
  EXPECT_EQ(hero.slots()[Carry3], "Wilhelms notebook");
}

TEST(ReadItemTest, AReadableWithoutPagesLeadsStraightToTheInventory) {
  HeroItems hero;
  hero.game().world->add_item<Readable>("a book", 1, "Blank book", 0.2, 10, "Empty pages.",
                                        std::map<std::int64_t, std::string>{});
  hero.place("Blank book", Carry1);
  // No empty line is fed: without pages there is no wait, and the inventory follows the cleared
  // screen directly.
  const auto& screens = hero.open(Carry1, {"R"});
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], "");
  EXPECT_TRUE(is_inventory_screen(screens[3]));
}

TEST(ReadItemTest, ReadingAnythingElseFallsBackToTheRoomScreen) {
  for (const char* item : {"Stone", "Gate key", "Small healing potion"}) {
    SCOPED_TRACE(item);
    HeroItems hero;
    hero.place(item, Carry1);
    const auto& screens = hero.open(Carry1, {"R", ""});
    // The subtraction below is unsigned and would wrap around with fewer than three screens, so
    // the size is checked first.
    ASSERT_GE(screens.size(), 3u);
    // Counted from the end, the message is third from last and the room is last. An unknown
    // command such as X leads back to the item instead, so the room tells the two refusals apart.
    EXPECT_EQ(screens[screens.size() - 3], "That's not a valid command.\n>\n");
    EXPECT_TRUE(is_room_screen_of(screens.back(), "Cell"));
    EXPECT_EQ(hero.slots()[Carry1], item);
  }
}

}  // namespace
}  // namespace cellbound::testing
