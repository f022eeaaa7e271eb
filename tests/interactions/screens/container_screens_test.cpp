// Chests, cupboards and the like: the container menus, looking inside, the key question and the
// content list.

#include "interactions/screens/container_screens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactions/side_session.hpp"

namespace cellbound {
namespace {

using testing::give;
using ::testing::HasSubstr;
using testing::is_room_screen;
using testing::SideSession;

// Room numbers, as SideSession takes them.
constexpr int stash = 4;
constexpr int wilhelms_quarters = 11;

// Ends at the prompt: a test appends the typed line, or compares the text as it is when the script
// ran out there.
const std::string chest_menu =
    "You are in front of the chest.\nWhat do you want to do?\n\n(1) Look inside the chest.\n"
    "(2) Go back.\n\nCommand: ";
// An item on the floor takes number 2, so going back moves to 3. The same number therefore means
// different things in the two menus.
const std::string chest_menu_with_floor =
    "You are in front of the chest.\nWhat do you want to do?\n\n(1) Look inside the chest.\n"
    "(2) Look at items on the floor\n(3) Go back.\n\nCommand: ";
// The items are numbered from one in the order the chest holds them, so number 4 is the
// breastplate.
const std::string chest_items =
    "(1) Wooden baton (LVL: 2, DMG: 10, FX: No additional effects, W: 1 kg)\n"
    "(2) Leather boots (LVL: 1, ARM: 8, FX: No additional effects, W: 2 kg)\n"
    "(3) Iron leggings (LVL: 1, ARM: 10, FX: No additional effects, W: 4 kg)\n"
    "(4) Rusty breastplate (LVL: 1, ARM: 15, FX: No additional effects, W: 7.5 kg)\n";

// The content list up to its prompt, and the typed line if one was read there.
std::string content_list(const std::string& kind, const std::string& items,
                         const std::string& back_line, const char* typed = nullptr) {
  // Without a typed line the text stops at the prompt, which is how the last screen of a script
  // looks. The back line is a parameter because its wording depends on how the list was reached:
  // "(B) Back" right after unlocking, "(B) Go back" otherwise.
  return "You find the following items in the " + kind + ": \n\n" + items +
         "\nEnter item number to pick it up.\n--------------\n" + back_line +
         "\n\nCommand: " + (typed ? std::string(typed) + "\n" : "");
}

// The Stash's chest stands alone at the North side: unlocked, four items inside.
struct ChestTest : ::testing::Test {
  SideSession at{stash, Side::North};
  // The container is the first entry of the side. Items laid on the floor are appended behind it,
  // so index 0 stays right.
  Container& chest() { return *as_fixture<Container>(at.list()[0]); }
};

TEST_F(ChestTest, LooksInsideAndListsTheItemsWithTheirDescriptions) {
  const auto& screens = at.explore({"1"});
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1], chest_menu + "1\n");
  EXPECT_EQ(screens[2], content_list("chest", chest_items, "(B) Go back"));
}

TEST_F(ChestTest, GivesUpItsItemsOneByOneUntilItGapesEmpty) {
  std::vector<std::string> lines;
  // A pick leads back to the menu, so each round looks inside, takes number 1 and passes the
  // message. The remaining items move up, which is why "1" fits all four times. The two lines
  // after the loop look into the empty chest and pass its message.
  for (int taken = 0; taken < 4; ++taken) lines.insert(lines.end(), {"1", "1", ""});
  lines.insert(lines.end(), {"1", ""});
  const auto& screens = at.explore(lines);

  EXPECT_TRUE(chest().content.empty());
  const char* names[] = {"Wooden baton", "Leather boots", "Iron leggings", "Rusty breastplate"};
  // The picked items fill the carry slots in order, so the slot's distance from Carry1 gives the
  // place of the name.
  for (int slot = Carry1; slot <= Carry4; ++slot) {
    ASSERT_NE(item_in(at.hero().inventory[slot]), nullptr);
    EXPECT_EQ(item_in(at.hero().inventory[slot])->name, names[slot - Carry1]);
  }
  EXPECT_EQ(screens[3], "You picked up Wooden baton.\n>\n");
  // After the last item, looking inside finds nothing, and the menu follows.
  EXPECT_EQ(screens[screens.size() - 2], "The chest now gapes empty.\n>\n");
  EXPECT_EQ(screens.back(), chest_menu);
}

TEST_F(ChestTest, TheContentListTakesTheNumbersOfItsItemsOnly) {
  // Number 4 takes the fourth item and not the first, which shows that the typed number selects
  // the item.
  at.explore({"1", "4", ""});
  EXPECT_EQ(item_in(at.hero().inventory[Carry1])->name, "Rusty breastplate");
  ASSERT_EQ(chest().content.size(), 3u);

  // One below the first number, one past the last, a word, and an empty line. Each is tried on a
  // fresh chest, since the one above has only three items left. A refusal leads back to the menu,
  // not to the list.
  for (const char* refused : {"0", "5", "x", ""}) {
    SideSession fresh{stash, Side::North};
    const auto& screens = fresh.explore({"1", refused, ""});
    EXPECT_EQ(screens[screens.size() - 2], "That's not a valid command.\n>\n") << refused;
    EXPECT_EQ(screens.back(), chest_menu) << refused;
  }
}

TEST_F(ChestTest, GoingBackFromTheContentListShowsTheMenu) {
  const auto& screens = at.explore({"1", "B"});
  EXPECT_EQ(screens.back(), chest_menu);
  // Going back takes nothing out of the chest.
  EXPECT_EQ(chest().content.size(), 4u);
}

TEST_F(ChestTest, AnItemTooHeavyToCarryStaysInside) {
  give(at.session.game, "Generals breastplate", Torso);  // 9 kg of a capacity of 15
  // Number 4 weighs 7.5 kg, and 9 + 7.5 = 16.5 is above 15, so the pick is refused and the chest
  // keeps its four items.
  const auto& screens = at.explore({"1", "4", ""});
  EXPECT_EQ(screens[3],
            "You would become overburdened. Try dropping something from your inventory first!\n"
            ">\n");
  EXPECT_EQ(screens.back(), chest_menu);
  EXPECT_EQ(chest().content.size(), 4u);
  EXPECT_TRUE(is_empty(at.hero().inventory[Carry1]));
}

// The container menu's own commands; "m" is taken though the menu does not show it.
TEST(ContainerMenuTest, AnswersItsCommands) {
  struct Case {
    const char* command;
    bool with_floor;
    const char* message;  // shown on a screen of its own before what follows, or nothing
    bool room_follows;    // otherwise the menu comes again
  };
  // Going back is "2" without items on the floor and "3" with them, so "3" is refused when the
  // floor is bare. "01" is refused too: the command must match exactly and is not read as a
  // number.
  const Case cases[] = {
      {"2", false, "You take a step back.\n>\n", true},
      {"3", true, "You take a step back.\n>\n", true},
      {"m", false, nullptr, true},
      {"M", true, nullptr, true},
      {"3", false, "That's not a valid command.\n>\n", false},
      {"x", true, "That's not a valid command.\n>\n", false},
      {"01", false, "That's not a valid command.\n>\n", false},
  };
  for (const Case& c : cases) {
    SideSession at{stash, Side::North};
    if (c.with_floor) at.list().emplace_back(&at.item("Stone"));
    std::vector<std::string> lines = {c.command};
    // A message waits for Enter, so the script needs one more line where one is shown; "m" leads
    // to the room without a pause.
    if (c.message) lines.emplace_back("");
    const auto& screens = at.explore(lines);
    const std::string label = std::string(c.command) + (c.with_floor ? " with floor" : "");
    ASSERT_GE(screens.size(), 3u) << label;
    // Index 1 is the menu with the command echoed behind its prompt; index 2 is either the message
    // or already the room.
    EXPECT_EQ(screens[1], (c.with_floor ? chest_menu_with_floor : chest_menu) + c.command + "\n")
        << label;
    if (c.message) {
      EXPECT_EQ(screens[2], c.message) << label;
    }
    if (c.room_follows) {
      EXPECT_TRUE(is_room_screen(screens.back(), "Stash")) << label;
    } else {
      EXPECT_EQ(screens.back(), c.with_floor ? chest_menu_with_floor : chest_menu) << label;
    }
  }
}

TEST(ContainerFloorTest, ListsTheFloorByPositionAndPicksUp) {
  SideSession at{stash, Side::North};
  // The chest holds position 0 and the stone gets position 1, which is the number typed to pick it
  // up.
  at.list().emplace_back(&at.item("Stone"));
  const auto& screens = at.explore({"2", "1", ""});
  EXPECT_EQ(screens[2],
            "You find the following items:\n\n"
            "(1) Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)\n"
            "\nEnter item number to pick it up.\n--------------\n(M) Main menu\n\nCommand: 1\n");
  EXPECT_EQ(screens[3], "You picked up Stone.\n>\n");
  // The floor is bare: the menu of the container alone follows.
  EXPECT_EQ(screens.back(), chest_menu);
  // The chest itself is still there as the one entry.
  EXPECT_EQ(at.list().size(), 1u);
}

TEST(ContainerFloorTest, RefusesWithoutAnApostrophe) {
  SideSession at{stash, Side::North};
  at.list().emplace_back(&at.item("Stone"));
  // "0" is the position of the chest, not of an item on the floor. The refusal leads back to the
  // menu, which still offers the floor because the stone was not taken.
  const auto& screens = at.explore({"2", "0", ""});
  EXPECT_EQ(screens[3], "Thats not a valid command.\n>\n");
  EXPECT_EQ(screens.back(), chest_menu_with_floor);
}

// Wilhelm's cupboard stands at the South side of his quarters, locked with the small key.
struct CupboardTest : ::testing::Test {
  SideSession at{wilhelms_quarters, Side::South};
  Container& cupboard() { return *as_fixture<Container>(at.list()[0]); }
  // Refers to the key in this session's world, so at has to be declared before it. The hero does
  // not carry the key until a test puts it into a slot.
  Item& key = at.item("Small key");
};

const std::string cupboard_items =
    "(1) Ysmeras thinking cap (LVL: 5, ARM: 2, FX: +10 % XP gain, W: 2 kg)\n"
    "(2) A bag of nuts (LVL: 1, FX: Restores 25 hitpoints, W: 0.1 kg)\n"
    "(3) Old cheese (LVL: 1, FX: Restores 25 hitpoints, W: 0.1 kg)\n";

TEST_F(CupboardTest, UsingTheKeySpendsItAndOpensTheCupboardForGood) {
  // The key lies in the second carry slot, so the search for it cannot stop at the first.
  at.session.game.hero().inventory[Carry2] = &key;
  // "1" brings up the question, "Yes" opens the list, "b" goes back to the menu, and the second
  // "1" reaches the list without a question, because the cupboard stays unlocked. With the first,
  // empty screen that makes six, so the two lists stand at 3 and 5.
  const auto& screens = at.explore({"1", "Yes", "b", "1"});
  EXPECT_EQ(screens[2], "It's locked. Do you want to use Small key?\n\nCommand: Yes\n");
  EXPECT_EQ(screens[3], content_list("cupboard", cupboard_items, "(B) Back", "b"));
  EXPECT_EQ(screens[5], content_list("cupboard", cupboard_items, "(B) Go back"));
  EXPECT_EQ(cupboard().locked, LockState::Unlocked);
  // Unlocking uses the key up and frees its slot.
  EXPECT_TRUE(is_empty(at.hero().inventory[Carry2]));
}

TEST_F(CupboardTest, EveryYesUsesTheKey) {
  // Case does not matter, and the verbs "use" and "Unlock" count as a yes too. Each word needs a
  // locked cupboard and an unspent key, hence the new session.
  for (const char* yes : {"y", "YES", "ok", "use", "Unlock"}) {
    SideSession fresh{wilhelms_quarters, Side::South};
    give(fresh.session.game, "Small key", Carry1);
    fresh.explore({"1", yes});
    EXPECT_EQ(as_fixture<Container>(fresh.list()[0])->locked, LockState::Unlocked) << yes;
    EXPECT_FALSE(fresh.hero().inventory.holds(&fresh.item("Small key"))) << yes;
  }
}

TEST_F(CupboardTest, AnythingButYesLeavesItLockedAndShowsTheRoomScreen) {
  struct Case {
    const char* answer;
    const char* message;
  };
  // "nope" counts as a plain no. "yes " with its trailing blank is not trimmed and is therefore
  // refused, as is an empty line.
  const Case cases[] = {
      {"no", "You take a step back.\n>\n"},     {"N", "You take a step back.\n>\n"},
      {"nope", "You take a step back.\n>\n"},   {"maybe", "That's not a valid command.\n>\n"},
      {"", "That's not a valid command.\n>\n"}, {"yes ", "That's not a valid command.\n>\n"}};
  for (const Case& c : cases) {
    SideSession fresh{wilhelms_quarters, Side::South};
    Item& small_key = give(fresh.session.game, "Small key", Carry1);
    // Whatever the answer, its message is followed by the room screen and not by the cupboard's
    // menu, so the five screens are the empty one, the menu, the question, the message and the
    // room.
    const auto& screens = fresh.explore({"1", c.answer, ""});
    ASSERT_EQ(screens.size(), 5u) << c.answer;
    EXPECT_EQ(screens[3], c.message) << c.answer;
    EXPECT_TRUE(is_room_screen(screens[4], "Wilhelms quarters")) << c.answer;
    EXPECT_EQ(as_fixture<Container>(fresh.list()[0])->locked, LockState::Locked) << c.answer;
    // Compares pointers: the very same key is still in its slot, so a refused or declined question
    // costs nothing.
    EXPECT_EQ(item_in(fresh.hero().inventory[Carry1]), &small_key) << c.answer;
  }
}

TEST_F(CupboardTest, WithoutItsKeyItStaysShut) {
  // Another key does not open it.
  give(at.session.game, "Gate key", Carry1);
  // Without the right key there is no question: the message follows the menu at once, and after
  // Enter the menu comes again.
  const auto& screens = at.explore({"1", ""});
  EXPECT_EQ(screens[2],
            "The cupboard is locked and you don't carry the key required to unlock it.\n>\n");
  EXPECT_THAT(screens.back(), HasSubstr("You are in front of the cupboard."));
  EXPECT_EQ(cupboard().locked, LockState::Locked);
}

}  // namespace
}  // namespace cellbound
