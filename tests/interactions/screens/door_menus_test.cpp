/*
 * Types scripted lines at the Cell's North door and compares the captured screens with the
 * expected text, for four menu variants and both lock states. DoorSide starts a session and
 * rewrites the door's lock, its code and the items beside it, which has to happen before explore()
 * plays the typed lines. The tests then read the returned screens by index: 1 holds the menu with
 * the echoed command, 2 and up hold what followed. Parameterised suites cover layout, commands and
 * keys, while the single tests follow longer dialogues through the code prompt and the item list.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interactions/side_session.hpp"

namespace cellbound::testing {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

enum class Menu { Plain, WithItems, Code, CodeWithItems };

// The names become parts of test names, which googletest wants unique and free of spaces and
// punctuation, and they label the traces of loops over menus.
const char* menu_name(Menu menu) {
  switch (menu) {
    case Menu::Plain:
      return "Plain";
    case Menu::WithItems:
      return "WithItems";
    case Menu::Code:
      return "Code";
    case Menu::CodeWithItems:
      return "CodeWithItems";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers that check
  // switches can warn when a new menu has no name here.
  return "";
}

// The Cell's North door made into the door of each menu: a code lock or not, the stone lying
// at it or not. The hero's hands are empty, so every break attempt fails.
struct DoorSide {
  // Both members are initialised before this body runs, so the door reference is already bound
  // when the list grows. Menus without a code leave the door's code fields untouched.
  DoorSide(Menu menu, bool locked) {
    door.locked = locked ? YesNo::Yes : YesNo::No;
    if (menu == Menu::Code || menu == Menu::CodeWithItems) {
      door.codelocked = YesNo::Yes;
      door.keycode = "417";
    }
    if (menu == Menu::WithItems || menu == Menu::CodeWithItems) {
      // Appended behind the door, which stays the first entry of the side.
      side.list().push_back(&side.item("Stone"));
    }
    // Room 2 is the Hallway. Its text would otherwise come up on the first visit; marked as
    // discovered, it shows its room screen directly, at the index the tests expect after passing
    // the door.
    side.session.game.visited.setDiscovery(side.session.game.content->room(2));
  }

  // Must be declared before the door: members are initialised in declaration order, and the door
  // is looked up in this side's list.
  SideSession side{1, Side::North};
  Door& door = *as_fixture<Door>(side.list().front());
};

// The two headings differ in more than their use: here the space stands on the second line, while
// the one with items has it after the colon. The layout tests compare whole screens, so both must
// keep it where it is.
constexpr const char* heading_alone = "You have the following options:\n \n";
constexpr const char* heading_items = "You have the following options: \n\n";
// Ends with the echoed command, so it fits only screens that were answered with a lower-case m.
constexpr const char* footer = "--------------\n(M) Main menu\n\nCommand: m\n";

struct LayoutCase {
  Menu menu;
  // Also decides the numbering: locked adds the break option, and at a code door the code option
  // after it.
  bool locked;
  // Everything from the heading to the last option line; the test appends the footer.
  std::string options;
};

class DoorMenuLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DoorMenuLayoutTest, ShowsItsOptionsByLockState) {
  const LayoutCase& c = GetParam();
  DoorSide door(c.menu, c.locked);
  // Leaving by the main menu is enough here, as just the first menu screen is compared.
  const auto& screens = door.side.explore({"m"});
  EXPECT_EQ(screens[1], c.options + footer);
}

// Four menus times two lock states. Items shift the numbers differently: at a plain door opening
// stays 1 and looking becomes 2, at a code door looking takes 1 and opening moves to 2. The
// command cases below rely on these numbers.
INSTANTIATE_TEST_SUITE_P(
    Door, DoorMenuLayoutTest,
    ::testing::Values(
        LayoutCase{Menu::Plain, true,
                   std::string(heading_alone) + "(1) Open door\n(2) Try to break door\n"},
        LayoutCase{Menu::Plain, false, std::string(heading_alone) + "(1) Open door\n"},
        LayoutCase{Menu::WithItems, true,
                   std::string(heading_items) +
                       "(1) Open door\n(2) Look at items\n(3) Try to break door\n"},
        LayoutCase{Menu::WithItems, false,
                   std::string(heading_items) + "(1) Open door\n(2) Look at items\n"},
        LayoutCase{Menu::Code, true,
                   std::string(heading_alone) +
                       "(1) Open door\n(2) Try to break door\n(3) Enter code to unlock door\n"},
        LayoutCase{Menu::Code, false, std::string(heading_alone) + "(1) Open door\n"},
        LayoutCase{Menu::CodeWithItems, true,
                   std::string(heading_items) +
                       "(1) Look at items\n(2) Open door\n(3) Try to break door\n"
                       "(4) Enter code to unlock door\n"},
        LayoutCase{Menu::CodeWithItems, false,
                   std::string(heading_items) + "(1) Look at items\n(2) Open door\n"}),
    [](const auto& info) {
      // Menu::Code with locked true gives CodeLocked.
      return std::string(menu_name(info.param.menu)) + (info.param.locked ? "Locked" : "Unlocked");
    });

// What a command brings: a message (on a cleared screen or below the menu) and the screen
// that follows it.
enum class Follows { Menu, CellScreen, HallwayScreen };

// One typed command and its expected outcome. The name doubles as the test's name, so it has to be
// unique in the suite.
struct CommandCase {
  const char* name;
  Menu menu;
  bool locked;
  const char* command;
  std::string message;  // "" for none
  // Read only when there is a message; the cases with an empty message set it to true without
  // effect.
  bool cleared;
  Follows follows;
};
// Found by googletest through argument-dependent lookup, so that a failure prints the case's name
// and not its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// The two wordings are not interchangeable: the plain door's menu uses this one, the other three
// menus use the next.
constexpr const char* thats_not = "That's not a valid command.";
constexpr const char* that_is_not = "That is not a valid command.";
constexpr const char* too_weak = "You don't have the power to break the door.";
constexpr const char* no_key = "The door is locked and you don't have the key to open it.";
constexpr const char* no_code = "The door is locked and requires the right code to be opened.";

class DoorMenuCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(DoorMenuCommandTest, AnswersLikeItsMenu) {
  const CommandCase& c = GetParam();
  DoorSide door(c.menu, c.locked);
  // Where a message appears, the empty line answers its pause.
  const auto& screens = door.side.explore({c.command, ""});

  // Index of the screen that follows the command. A message on a cleared screen takes index 2 and
  // moves it to 3, as in PlainNoKey. One printed below the menu ends screen 1 and leaves it at 2,
  // as in ItemsInvalid. Without a message it stays 2 too.
  std::size_t next = 2;
  if (c.message.empty()) {
  } else if (c.cleared) {
    EXPECT_EQ(screens[2], c.message + "\n>\n");
    next = 3;
  } else {
    EXPECT_THAT(screens[1],
                EndsWith(std::string("Command: ") + c.command + "\n" + c.message + "\n>\n"));
  }
  // An assertion that ends the test, because the switch below indexes with this value.
  ASSERT_GT(screens.size(), next);
  switch (c.follows) {
    case Follows::Menu:
      // This prefix is common to both headings, so it matches with and without items.
      EXPECT_THAT(screens[next], StartsWith("You have the following options:"));
      break;
    case Follows::CellScreen:
      EXPECT_TRUE(is_room_screen(screens[next], "Cell")) << screens[next];
      break;
    case Follows::HallwayScreen:
      EXPECT_TRUE(is_room_screen(screens[next], "Hallway")) << screens[next];
      // The door at the Cell's North side is the Hallway's South side, so that is where the hero
      // arrives.
      EXPECT_EQ(door.side.session.game.world.active_part, Side::South);
      break;
  }
  // None of these commands changes the lock: opening has no key to use, breaking fails with empty
  // hands, and no code is typed.
  EXPECT_EQ(door.door.is_locked(), c.locked);
}

// The commands follow the numbering of the locked layout even for unlocked doors.
// PlainBreakUnlocked types 2 although the unlocked menu lists only option 1, which tells accepted
// commands apart from displayed ones.
INSTANTIATE_TEST_SUITE_P(
    Door, DoorMenuCommandTest,
    ::testing::Values(
        // Opening without the key: the code door alone names the code and stays at the door.
        CommandCase{"PlainNoKey", Menu::Plain, true, "1", no_key, true, Follows::CellScreen},
        CommandCase{"ItemsNoKey", Menu::WithItems, true, "1", no_key, true, Follows::CellScreen},
        CommandCase{"CodeNoKey", Menu::Code, true, "1", no_code, true, Follows::Menu},
        CommandCase{"CodeItemsNoKey", Menu::CodeWithItems, true, "2", no_key, true,
                    Follows::CellScreen},
        // An unlocked door is passed at once.
        CommandCase{"PlainOpen", Menu::Plain, false, "1", "", true, Follows::HallwayScreen},
        CommandCase{"ItemsOpen", Menu::WithItems, false, "1", "", true, Follows::HallwayScreen},
        CommandCase{"CodeOpen", Menu::Code, false, "1", "", true, Follows::HallwayScreen},
        CommandCase{"CodeItemsOpen", Menu::CodeWithItems, false, "2", "", true,
                    Follows::HallwayScreen},
        // Breaking while unlocked: taken by every menu but the code door alone.
        CommandCase{"PlainBreakUnlocked", Menu::Plain, false, "2", too_weak, true, Follows::Menu},
        CommandCase{"ItemsBreakUnlocked", Menu::WithItems, false, "3", too_weak, true,
                    Follows::Menu},
        CommandCase{"CodeBreakUnlocked", Menu::Code, false, "2", that_is_not, true, Follows::Menu},
        CommandCase{"CodeItemsBreakUnlocked", Menu::CodeWithItems, false, "3", too_weak, true,
                    Follows::Menu},
        CommandCase{"CodeBreakLocked", Menu::Code, true, "2", too_weak, true, Follows::Menu},
        // The code only while locked.
        CommandCase{"CodeEntryUnlocked", Menu::Code, false, "3", that_is_not, true, Follows::Menu},
        CommandCase{"CodeItemsEntryUnlocked", Menu::CodeWithItems, false, "4", that_is_not, true,
                    Follows::Menu},
        // The three refusals.
        CommandCase{"PlainInvalid", Menu::Plain, true, "x", thats_not, true, Follows::Menu},
        CommandCase{"ItemsInvalid", Menu::WithItems, true, "x", that_is_not, false, Follows::Menu},
        CommandCase{"ItemsFour", Menu::WithItems, true, "4", that_is_not, false, Follows::Menu},
        CommandCase{"CodeInvalid", Menu::Code, true, "x", that_is_not, true, Follows::Menu},
        CommandCase{"CodeItemsInvalid", Menu::CodeWithItems, true, "x", that_is_not, true,
                    Follows::Menu},
        CommandCase{"PlainMainMenu", Menu::Plain, true, "M", "", true, Follows::CellScreen},
        CommandCase{"CodeItemsMainMenu", Menu::CodeWithItems, true, "m", "", true,
                    Follows::CellScreen}),
    [](const auto& info) { return std::string(info.param.name); });

// The key message, and the key used up, in each menu.
struct KeyCase {
  Menu menu;
  // The number that opens the door in this menu: 2 where looking at items comes first, otherwise
  // 1.
  const char* command;
  const char* message;
};

class DoorMenuKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DoorMenuKeyTest, UsesTheKeyAndPasses) {
  const KeyCase& c = GetParam();
  DoorSide door(c.menu, true);
  Item& gold_key = give(door.side.session.game, "Gold key", Carry2);
  // The door has no key of its own, so the item just placed in the hero's slot is made its key.
  door.door.key = &gold_key;

  const auto& screens = door.side.explore({c.command, ""});

  // The message takes screen 2 and the Hallway screen 3. Only the menu with items and no code
  // leaves out the key's name.
  EXPECT_EQ(screens[2], std::string(c.message) + "\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Hallway"));
  EXPECT_TRUE(is_empty(door.side.hero().inventory[Carry2]));
  EXPECT_FALSE(door.door.is_locked());
}

INSTANTIATE_TEST_SUITE_P(
    Door, DoorMenuKeyTest,
    ::testing::Values(KeyCase{Menu::Plain, "1", "You used the Gold key to open the door."},
                      KeyCase{Menu::WithItems, "1", "You used the key to open the door."},
                      KeyCase{Menu::Code, "1", "You used the Gold key to open the door."},
                      KeyCase{Menu::CodeWithItems, "2", "You used the Gold key to open the door."}),
    [](const auto& info) { return std::string(menu_name(info.param.menu)); });

// The prompt is a screen of its own here, so the verdict is at index 3 and the next menu at 4.
// That menu has lost the break and code options, since the door is now unlocked.
TEST(DoorMenuCodeTest, CodeDoorAloneAsksOnAClearedScreen) {
  DoorSide door(Menu::Code, true);
  const auto& screens = door.side.explore({"3", "417", "", "m"});
  EXPECT_EQ(screens[2], "Code: 417\n");
  EXPECT_EQ(screens[3], "You have entered the correct code and the door clicks open.\n>\n");
  EXPECT_EQ(screens[4], std::string(heading_alone) + "(1) Open door\n" + footer);
  EXPECT_FALSE(door.door.is_locked());
}

// The prompt continues screen 1, so the verdict comes one index earlier than at the code door
// alone. The input 41 is the beginning of 417 and shows that a partial code is refused.
TEST(DoorMenuCodeTest, CodeDoorWithItemsAsksBelowTheMenu) {
  DoorSide door(Menu::CodeWithItems, true);
  const auto& screens = door.side.explore({"4", "41", ""});
  EXPECT_THAT(screens[1], EndsWith("Command: 4\nCode: 41\n"));
  EXPECT_EQ(screens[2], "You have entered an incorrect code.\n>\n");
  EXPECT_THAT(screens[3], StartsWith(heading_items));
  EXPECT_TRUE(door.door.is_locked());
}

// Zero is just below the first number. The refusal returns to the door's menu and not to the item
// list, hence the options heading on screen 4.
TEST(DoorItemListTest, NumbersTheItemsFromOneAndRefusesWithoutApostrophe) {
  for (const Menu menu : {Menu::WithItems, Menu::CodeWithItems}) {
    SCOPED_TRACE(menu_name(menu));
    DoorSide door(menu, true);
    // Looking at items is option 2 at the plain door and 1 at the code door.
    const char* look = menu == Menu::WithItems ? "2" : "1";
    const auto& screens = door.side.explore({look, "0", ""});
    EXPECT_EQ(screens[2],
              "You find the following items:\n\n"
              "(1) Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)\n\n"
              "Enter item number to pick it up.\n--------------\n(M) Main menu\n\nCommand: 0\n");
    EXPECT_EQ(screens[3], "Thats not a valid command.\n>\n");
    EXPECT_THAT(screens[4], StartsWith(heading_items));
  }
}

// The first 1 opens the list, the second takes its only item, and the empty line answers the
// pause. With the stone gone, the menu changes to the heading without items and opening moves from
// 2 back to 1.
TEST(DoorItemListTest, AfterTheLastItemTheDoorStandsAlone) {
  DoorSide door(Menu::CodeWithItems, true);
  const auto& screens = door.side.explore({"1", "1", ""});
  EXPECT_EQ(screens[3], "You picked up Stone.\n>\n");
  EXPECT_THAT(screens[4], StartsWith(std::string(heading_alone) + "(1) Open door\n"));
  EXPECT_EQ(item_in(door.side.hero().inventory[Carry1]), &door.side.item("Stone"));
}

}  // namespace
}  // namespace cellbound::testing
