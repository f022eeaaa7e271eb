/*
 * Plays scripted sessions at sides whose entry lists the tests replace, and checks the screens,
 * the hero's slots and what remains in the list. A list of items alone and a text followed by
 * items are handled by different rules for reading numbers and for what comes next, so each has
 * its own fixture. A separate suite runs the pick-up rule through its outcomes, and the last tests
 * cover a lone text and combinations that end in an error message. The list has to be set before
 * explore(), which shows the side at once.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interactions/side_session.hpp"

namespace cellbound::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr std::string_view stone_line =
    "Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)";
constexpr std::string_view blanket_line =
    "Old blanket (LVL: 1, ARM: 0.5, FX: No additional effects, W: 0.5 kg)";
constexpr std::string_view baton_line =
    "Wooden baton (LVL: 2, DMG: 10, FX: No additional effects, W: 1 kg)";

constexpr std::string_view refused_line = "That's not a valid command.\n>\n";

// Gives the description of each entry in list order, such as "A stone from the wall.", which is
// not the name printed in the numbered list.
std::vector<std::string> names_in(const SideList& list) {
  std::vector<std::string> names;
  for (const Entry& entry : list) names.push_back(entry_description(entry));
  return names;
}

// The Cell's West side, holding the stone, the blanket and the baton in this order.
struct ItemListTest : ::testing::Test {
  ItemListTest() {
    // The entries are pointers to the session's own items, so identity can be compared after a
    // pick-up.
    side.list() = {&side.item("Stone"), &side.item("Old blanket"), &side.item("Wooden baton")};
  }
  SideSession side{1, Side::West};
};

// Number 3 is the last of three entries. Taking it removes that entry alone and leaves the other
// two in their order.
TEST_F(ItemListTest, NumbersEveryItemFromOneAndTakesTheChosenOne) {
  const auto& screens = side.explore({"3", ""});

  EXPECT_EQ(screens[1], fmt::format("You find the following items:\n\n(1) {}\n(2) {}\n(3) {}\n\n"
                                    "Enter item number to pick it up.\n--------------\n"
                                    "(M) Main menu\n\nCommand: 3\n",
                                    stone_line, blanket_line, baton_line));
  EXPECT_EQ(screens[2], "You picked up Wooden baton.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Cell"));
  EXPECT_EQ(item_in(side.hero().inventory[Carry1]), &side.item("Wooden baton"));
  EXPECT_THAT(names_in(side.list()), ElementsAre("A stone from the wall.", "A dirty old blanket."));
}

TEST_F(ItemListTest, RefusesWhatNamesNoItemAndShowsTheListAgain) {
  // 0 and 4 lie just outside the valid numbers 1 to 3; the others are not plain whole numbers.
  for (const char* command : {"0", "4", "-1", "x", "", "1.0", "--1"}) {
    SCOPED_TRACE(command);
    SideSession fresh{1, Side::West};
    // Copies the pointers, not the items: the entries still belong to the fixture's session, which
    // outlives this one.
    fresh.list() = side.list();
    const auto& screens = fresh.explore({command, ""});
    EXPECT_EQ(screens[2], refused_line);
    EXPECT_THAT(screens[3], StartsWith("You find the following items:"));
    // A refusal must leave both the hero and the list unchanged.
    EXPECT_TRUE(is_empty(fresh.hero().inventory[Carry1]));
    EXPECT_EQ(fresh.list().size(), 3u);
  }
}

// Surrounding spaces and a leading zero are accepted here, so this picks number 3. A side that
// begins with a text refuses such input.
TEST_F(ItemListTest, ReadsTheNumberLikeTheRoomScreenDoes) {
  side.explore({" 03 ", ""});
  EXPECT_EQ(item_in(side.hero().inventory[Carry1]), &side.item("Wooden baton"));
}

TEST_F(ItemListTest, MainMenuLeadsToTheRoomScreenWithThisSideCurrent) {
  const auto& screens = side.explore({"M"});
  EXPECT_THAT(screens[2], ::testing::HasSubstr("(2) Explore west (current location)"));
}

// Five entries point to the same item. Taking number 2 must remove one entry and leave four;
// removing by equal pointer would empty the list.
TEST(ItemListSideTest, TakesOneOfSeveralListingsOfTheSameItem) {
  SideSession well{7, Side::West};  // the Sanctuary's well: one water, five times
  const auto& screens = well.explore({"2", ""});
  EXPECT_THAT(screens[1], ::testing::HasSubstr("(5) Well water"));
  EXPECT_EQ(well.list().size(), 4u);
  EXPECT_EQ(item_in(well.hero().inventory[Carry1]), &well.item("Well water"));
}

TEST(ItemListSideTest, SideWithoutItemsLeftIsUninteresting) {
  SideSession cell{1, Side::West};
  // Takes the only item, answers the pause, then chooses west on the room screen and answers the
  // message.
  const auto& screens = cell.explore({"1", "", "2", ""});
  // Counted from the end, since two visits to the side come before it.
  EXPECT_EQ(screens[screens.size() - 2], "This area seems uninteresting.\n>\n");
  EXPECT_TRUE(is_room_screen(screens.back(), "Cell"));
}

// The pick-up rule through the item list, which follows each outcome with its own screen.
struct PickUpCase {
  const char* name;
  // Slot and item name of what the hero has before the offer, worn or carried.
  std::vector<std::pair<int, const char*>> held;
  const char* offered;
  // Without the line break and pause mark, which the test appends.
  std::string message;
  std::optional<int> received_in;  // none: refused
};

void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }

class PickUpOutcomeTest : public ::testing::TestWithParam<PickUpCase> {};

// Weight is tested before space: with all four carry slots full, the Slicer is refused as too
// heavy and the Gold key for lack of a slot. Worn items add to the load as carried ones do. An
// accepted item goes into the first free carry slot, so a blanket in Carry1 sends the stone to
// Carry2.
TEST_P(PickUpOutcomeTest, ChecksWeightAndCarrySlots) {
  const PickUpCase& c = GetParam();
  SideSession side{1, Side::West};
  for (const auto& [slot, name] : c.held) give(side.session.game, name, slot);
  // A copy taken before the offer, so that a refusal can be checked against the whole inventory.
  const auto slots_before = side.hero().inventory.slots;
  Item& offered = side.item(c.offered);
  side.list() = {&offered};

  const auto& screens = side.explore({"1", ""});

  EXPECT_EQ(screens[2], c.message + "\n>\n");
  if (c.received_in) {
    EXPECT_EQ(item_in(side.hero().inventory[*c.received_in]), &offered);
    EXPECT_TRUE(side.list().empty());
    // Success leads to the room screen, a refusal back to the same list.
    EXPECT_TRUE(is_room_screen(screens[3], "Cell"));
  } else {
    EXPECT_EQ(side.hero().inventory.slots, slots_before);
    EXPECT_EQ(side.list().size(), 1u);
    EXPECT_THAT(screens[3], StartsWith("You find the following items:"));
  }
}

constexpr const char* overburdened =
    "You would become overburdened. Try dropping something from your inventory first!";
constexpr const char* no_space = "You have no empty space left in your inventory.";
// 8.35 kg in all four carry slots.
const std::vector<std::pair<int, const char*>> carry_slots_full = {{Carry1, "Rusty breastplate"},
                                                                   {Carry2, "Old blanket"},
                                                                   {Carry3, "Twin dagger"},
                                                                   {Carry4, "Well water"}};

// The hero carries 15 kg at most.
INSTANTIATE_TEST_SUITE_P(
    ItemList, PickUpOutcomeTest,
    ::testing::Values(
        PickUpCase{"IntoCarryOne", {}, "Stone", "You picked up Stone.", Carry1},
        PickUpCase{
            "CarryOneTaken", {{Carry1, "Old blanket"}}, "Stone", "You picked up Stone.", Carry2},
        PickUpCase{"ExactlyTheCapacity",
                   {{Carry1, "Rusty breastplate"}},
                   "Knights breastplate",
                   "You picked up Knights breastplate.",
                   Carry2},
        PickUpCase{"TooHeavyWithFreeSlot",
                   {{Carry1, "Rusty breastplate"}},
                   "Generals breastplate",
                   overburdened,
                   std::nullopt},
        PickUpCase{"WornItemsCount",
                   {{Torso, "Generals breastplate"}},
                   "Slicer",
                   overburdened,
                   std::nullopt},
        PickUpCase{"NoSlotLeft", carry_slots_full, "Gold key", no_space, std::nullopt},
        PickUpCase{"NoSlotLeftAndTooHeavy", carry_slots_full, "Slicer", overburdened,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A text followed by items: numbered by list position, the text holding position 0.
struct TextWithItemsTest : ::testing::Test {
  // Because the text takes position 0, the typed number equals the position in the list: the stone
  // is 1 and the blanket 2. In a list of items alone, number 1 is position 0.
  TextWithItemsTest() {
    side.list() = {std::string("Someone has scratched a message into the wall."),
                   &side.item("Stone"), &side.item("Old blanket")};
  }
  SideSession side{1, Side::West};
};

TEST_F(TextWithItemsTest, ShowsTheTextAndAsksForEnterTwiceAfterTakingAnItem) {
  // One empty line for each of the two pause marks on the message screen.
  const auto& screens = side.explore({"2", "", ""});

  // The dashed line is one dash shorter here than in the list without a text.
  EXPECT_EQ(screens[1], fmt::format("Someone has scratched a message into the wall.\n"
                                    "You find the following items:\n\n(1) {}\n(2) {}\n\n"
                                    "Enter item number to pick it up.\n-------------\n"
                                    "(M) Main menu\n\nCommand: 2\n",
                                    stone_line, blanket_line));
  EXPECT_EQ(screens[2], "You picked up Old blanket.\n>\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Cell"));
  EXPECT_EQ(item_in(side.hero().inventory[Carry1]), &side.item("Old blanket"));
}

// The inputs 0, 3 and 19 are read as numbers but name no item, since just 1 and 2 do. They lead to
// the room screen, while 20 in the next test is not taken as a number and shows the side again.
TEST_F(TextWithItemsTest, NumberThatNamesNoItemFallsToTheRoomScreen) {
  for (const char* command : {"0", "3", "19"}) {
    SCOPED_TRACE(command);
    SideSession fresh{1, Side::West};
    fresh.list() = side.list();
    const auto& screens = fresh.explore({command, ""});
    EXPECT_EQ(screens[2], refused_line);
    EXPECT_EQ(screens[3], "");  // the fallback clears once more
    EXPECT_TRUE(is_room_screen(screens[4], "Cell"));
    EXPECT_THAT(screens[4], ::testing::HasSubstr("(2) Explore west (current location)"));
    // Three entries, the text included.
    EXPECT_EQ(fresh.list().size(), 3u);
  }
}

// The strict counterpart of the plain item list: 01 and a leading space are refused, although both
// would mean 1 there.
TEST_F(TextWithItemsTest, OtherInputIsRefusedAndTheSideShownAgain) {
  for (const char* command : {"20", "01", " 1", "x", ""}) {
    SCOPED_TRACE(command);
    SideSession fresh{1, Side::West};
    fresh.list() = side.list();
    const auto& screens = fresh.explore({command, ""});
    EXPECT_EQ(screens[2], refused_line);
    EXPECT_THAT(screens[3], StartsWith("Someone has scratched"));
    EXPECT_EQ(fresh.list().size(), 3u);
  }
}

TEST_F(TextWithItemsTest, RefusedPickUpLeadsOnByItsOutcome) {
  // Too heavy: this side again. No slot left: the room screen.
  give(side.session.game, "Generals breastplate", Torso);
  give(side.session.game, "Rusty breastplate", Carry1);
  // Held by value, so that the same variable can take the screens of the second session.
  auto screens = side.explore({"1", ""});
  EXPECT_EQ(screens[2], std::string(overburdened) + "\n>\n");
  EXPECT_THAT(screens[3], StartsWith("Someone has scratched"));

  SideSession full{1, Side::West};
  full.list() = side.list();
  // The load is 8.35 kg, and the stone's 2 kg make 10.35 of the allowed 15. Weight passes, so the
  // refusal comes from the missing slot.
  for (const auto& [slot, name] : carry_slots_full) give(full.session.game, name, slot);
  screens = full.explore({"1", ""});
  EXPECT_EQ(screens[2], std::string(no_space) + "\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Cell"));
}

// Sides whose first entries no side screen handles, and a text standing alone.
TEST(SideDispatchTest, TextAloneIsShownThenTheRoomScreen) {
  SideSession side{1, Side::East};
  side.list() = {std::string("Someone has scratched a message into the wall.")};
  // A single empty line is enough: the text ends in a pause and offers no commands.
  const auto& screens = side.explore({""});
  EXPECT_EQ(screens[1], "Someone has scratched a message into the wall.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[2], "Cell"));
  EXPECT_EQ(side.session.game.world.active_part, Side::East);
}

TEST(SideDispatchTest, UnhandledSidesReportALogicErrorWithoutClearing) {
  enum class Odd { DoorThenBeing, TextThenBeing, DoorOfAnotherKind };
  for (const Odd odd : {Odd::DoorThenBeing, Odd::TextThenBeing, Odd::DoorOfAnotherKind}) {
    // The local enum has no printable names, so the trace shows its number, 0 for the door
    // followed by a being.
    SCOPED_TRACE(static_cast<int>(odd));
    SideSession side{1, Side::West};
    Game& game = side.session.game;
    Environmental* cell_door = std::get<Environmental*>(game.room().events[Side::North][0]);
    Creature* being = game.content->beings.back().get();
    // Built here and not part of the game's content. The list holds just a pointer to it, so it
    // has to live until explore() returns.
    Door gate("Gate", 99, &game.content->room(1), &game.content->room(2), Side::North, Side::South,
              YesNo::No, nullptr, "A gate.", YesNo::No, Number(3), YesNo::No, "", std::nullopt);
    switch (odd) {
      case Odd::DoorThenBeing:
        side.list() = {cell_door, being};
        break;
      case Odd::TextThenBeing:
        side.list() = {std::string("A note."), being};
        break;
      case Odd::DoorOfAnotherKind:
        side.list() = {&gate};
        break;
    }
    // A copy, to show afterwards that the error left the side's entries as they were.
    const SideList before = side.list();
    const auto& screens = side.explore({""});
    // The message is at index 0, where the other tests find nothing of interest, because no
    // clearing came before it. The count is asserted first, as both screens are then indexed.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0], "Logic error.\n>\n");
    EXPECT_TRUE(is_room_screen(screens[1], "Cell"));
    // The side still becomes the current one although none of its entries was shown.
    EXPECT_EQ(game.world.active_part, Side::West);
    EXPECT_EQ(side.list(), before);
  }
}

}  // namespace
}  // namespace cellbound::testing
