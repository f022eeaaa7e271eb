// Decorations, the lever board and the lever screen, and the menus of fixtures with items.

#include "interactions/screens/decoration_screens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "interactions/side_session.hpp"

namespace cellbound {
namespace {

using testing::is_room_screen;
using testing::ScriptedConsole;
using testing::ScriptedRandom;
using testing::SideSession;

// Room numbers, as SideSession takes them.
constexpr int armory = 5;
constexpr int mechanum = 8;
constexpr int wilhelms_room = 11;

// The stone is number 1 wherever it is dropped beside a single fixture, because the fixture holds
// position 0 in the side's list.
const std::string stone_line = "(1) Stone (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)\n";

std::string options_menu(const std::string& look_at) {
  return "You have the following options: \n\n(1) Look at " + look_at +
         "\n(2) Look at items\n--------------\n(M) Main menu\n\nCommand: ";
}

// Takes the positions in the order of the levers, one to four, and ends at the prompt so that a
// typed line can be appended.
std::string lever_board(const std::array<const char*, 4>& positions) {
  return std::string(texts::levers) + "\n(1) Lever one - " + positions[0] + "\n(2) Lever two - " +
         positions[1] + "\n(3) Lever three - " + positions[2] + "\n(4) Lever four - " +
         positions[3] + "\n--------------\n(B) Back\n\nCommand: ";
}

// The numbers here run up, down, right, left; choice_for has to use the same order.
const std::string lever_screen =
    "(1) Turn lever up\n(2) Turn lever down\n(3) Turn lever right\n(4) Turn lever left\n"
    "-----------------\n(B) Back\n\nCommand: ";

TEST(DecorationSideTest, ShowsItsTextThenTheRoomScreen) {
  SideSession at{armory, Side::East};
  // The mural stands alone, so its text comes at once without a menu, and the one typed line
  // passes the pause after it.
  const auto& screens = at.explore({""});
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1], std::string(texts::mural) + "\n>\n");
  EXPECT_TRUE(is_room_screen(screens[2], "Armory"));
}

// A decoration or the levers with an item dropped beside them: the kind, lower-cased, names
// what "1" looks at.
struct WithItemsCase {
  int room;
  Side side;
  const char* look_at;
  std::string_view text;
};
// The levers are among the cases because an item beside them changes what they do: the options
// menu takes the place of the lever board, and "1" shows their text alone.
const WithItemsCase with_items_cases[] = {
    {armory, Side::East, "mural", texts::mural},
    {wilhelms_room, Side::West, "painting", texts::alphabet_poster},
    {mechanum, Side::South, "levers", texts::levers},
};

TEST(FixtureWithItemsTest, LooksAtTheFixtureOnly) {
  for (const auto& c : with_items_cases) {
    SideSession at{c.room, c.side};
    at.list().emplace_back(&at.item("Stone"));
    // "1" shows the text, the empty line passes its pause, and the options menu comes again, still
    // unanswered when the script ends.
    const auto& screens = at.explore({"1", ""});
    ASSERT_EQ(screens.size(), 4u) << c.look_at;
    EXPECT_EQ(screens[1], options_menu(c.look_at) + "1\n");
    EXPECT_EQ(screens[2], std::string(c.text) + "\n>\n");
    EXPECT_EQ(screens[3], options_menu(c.look_at));
  }
}

TEST(FixtureWithItemsTest, ListsTheItemsFromNumberOneAndPicksUp) {
  for (const auto& c : with_items_cases) {
    SideSession at{c.room, c.side};
    at.list().emplace_back(&at.item("Stone"));
    // "2" opens the item list, "1" takes the stone by its position, and the empty line passes the
    // message.
    const auto& screens = at.explore({"2", "1", ""});
    ASSERT_EQ(screens.size(), 5u) << c.look_at;
    EXPECT_EQ(screens[2], "You find the following items:\n\n" + stone_line +
                              "\nEnter item number to pick it up.\n--------------\n"
                              "(M) Main menu\n\nCommand: 1\n");
    EXPECT_EQ(screens[3], "You picked up Stone.\n>\n");
    // The fixture remains as the single entry, and the slot checked next holds the world's own
    // stone, not another item like it.
    EXPECT_EQ(at.list().size(), 1u);
    EXPECT_EQ(item_in(at.hero().inventory[Carry1]), &at.item("Stone"));
  }
}

TEST(FixtureWithItemsTest, RefusesInItsOwnWords) {
  for (const auto& c : with_items_cases) {
    SideSession at{c.room, c.side};
    at.list().emplace_back(&at.item("Stone"));
    // The menu refuses on the same screen; the item list clears and drops the apostrophe.
    const auto& screens = at.explore({"x", "", "2", "2", ""});
    ASSERT_EQ(screens.size(), 6u) << c.look_at;
    EXPECT_EQ(screens[1], options_menu(c.look_at) + "x\nThat is not a valid command.\n>\n");
    EXPECT_EQ(screens[4], "Thats not a valid command.\n>\n");
    EXPECT_EQ(screens[5], options_menu(c.look_at));
  }
}

TEST(FixtureWithItemsTest, MainMenuLeadsToTheRoomScreen) {
  SideSession at{mechanum, Side::South};
  at.list().emplace_back(&at.item("Stone"));
  const auto& screens = at.explore({"M"});
  EXPECT_TRUE(is_room_screen(screens.back(), "Mechanum"));
}

// The levers stand alone at the Mechanum's South side; they control the steel door.
struct LeverPuzzleTest : ::testing::Test {
  // Declared first because the references below are taken from this session's game.
  SideSession at{mechanum, Side::South};
  Game& game = at.session.game;
  Door& steel_door = *game.content->door_eight;
  Mechanism& levers = *game.content->prisoners_mech;

  // The lines that set every lever to its target, lever by lever.
  std::vector<std::string> solving_lines() {
    std::vector<std::string> lines;
    for (std::size_t lever = 0; lever < 4; ++lever) {
      // Typed lever numbers start at one, the array index at zero.
      lines.push_back(std::to_string(lever + 1));
      lines.push_back(choice_for((*steel_door.lever_act)[lever]));
      if (lines.back() == "1") lines.push_back("");  // "up" asks for Enter
    }
    return lines;
  }
  static std::string choice_for(const std::string& position) {
    // In the order of the lever screen, so that index plus one is the number to type: "Right" at
    // index 2 gives "3".
    const char* positions[] = {"Up", "Down", "Right", "Left"};
    for (int i = 0; i < 4; ++i) {
      if (position == positions[i]) return std::to_string(i + 1);
    }
    // A target that is none of the four words ends the test with an exception instead of sending a
    // wrong line to the console.
    throw std::invalid_argument(position);
  }
};

TEST_F(LeverPuzzleTest, AFreshBoardShowsEveryLeverDown) {
  // With no lines to type, the board is the last thing shown, waiting at its prompt.
  const auto& screens = at.explore({});
  EXPECT_EQ(screens.back(), lever_board({"Down", "Down", "Down", "Down"}));
}

TEST_F(LeverPuzzleTest, TheTargetsAreThoseOfTheBeetlePoem) {
  // lever_act is optional, so the test stops here when it is empty, before the loop reads through
  // it.
  ASSERT_TRUE(steel_door.lever_act);
  for (std::size_t lever = 0; lever < 4; ++lever) {
    EXPECT_EQ((*steel_door.lever_act)[lever], texts::lever_targets[lever]);
  }
}

TEST_F(LeverPuzzleTest, OnlyTurningUpAsksForEnter) {
  // Lever one is turned up, which needs the empty line; lever two is turned right, which does not.
  // The lever screen follows two clears, so an empty screen is recorded at 2 and at 5, which makes
  // eight in all.
  const auto& screens = at.explore({"1", "1", "", "2", "3"});
  // The board clears before the lever screen, and the lever screen clears again.
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_EQ(screens[2], "");
  EXPECT_EQ(screens[3], lever_screen + "1\n>\n");
  EXPECT_EQ(screens[4], lever_board({"Up", "Down", "Down", "Down"}) + "2\n");
  EXPECT_EQ(screens[6], lever_screen + "3\n");
  EXPECT_EQ(screens[7], lever_board({"Up", "Right", "Down", "Down"}));
}

TEST_F(LeverPuzzleTest, TheLeverScreenRefusesAndAsksAgainForTheSameLever) {
  // The lever screen takes the number and not the word "up". After the refusal it comes again for
  // lever three without going through the board, so "4" sets that lever to the left.
  const auto& screens = at.explore({"3", "up", "", "4"});
  EXPECT_EQ(screens[3], lever_screen + "up\n");
  EXPECT_EQ(screens[4], "That's not a valid command.\n>\n");
  EXPECT_EQ(screens[5], lever_screen + "4\n");
  EXPECT_EQ(screens[6], lever_board({"Down", "Down", "Left", "Down"}));
}

TEST_F(LeverPuzzleTest, TheBoardAnswersItsOtherCommands) {
  const auto& refused = at.explore({"5", ""});
  EXPECT_EQ(refused[2], "That's not a valid command.\n>\n");
  EXPECT_EQ(refused[3], lever_board({"Down", "Down", "Down", "Down"}));

  // Goes on in the same session, starting again at the South side, and checks that "B" leaves the
  // board for the room.
  at.session.play({"B"}, next::Explore{Side::South});
  EXPECT_TRUE(is_room_screen(at.session.screens().back(), "Mechanum"));
}

TEST_F(LeverPuzzleTest, TheTargetsUnlockTheSteelDoorOnTheLastChange) {
  // Every lever off its target to begin with.
  for (std::size_t lever = 0; lever < 4; ++lever) {
    // Starts on "Left", or on "Right" where "Left" is the target. Each setting below is then a
    // real change, and the door cannot unlock before the fourth.
    levers.lever_pos[lever] = (*steel_door.lever_act)[lever] == "Left" ? "Right" : "Left";
  }
  const std::vector<std::string> lines = solving_lines();
  std::size_t line = 0;
  for (std::size_t lever = 0; lever < 4; ++lever) {
    // solving_lines gives one flat list with two lines for a lever, or three when its target is
    // up. Cutting it lever by lever lets the lock be checked after each setting.
    std::vector<std::string> setting = {lines[line], lines[line + 1]};
    line += 2;
    if (setting.back() == "1") setting.push_back(lines[line++]);
    at.session.play(setting, next::Explore{Side::South});
    // Three levers on target are not enough: the door stays locked until the fourth is set as
    // well.
    EXPECT_EQ(steel_door.locked, lever < 3 ? YesNo::Yes : YesNo::No) << "after lever " << lever + 1;
  }
  EXPECT_EQ(levers.lever_pos, *steel_door.lever_act);
}

TEST_F(LeverPuzzleTest, AnyOrderOfSettingUnlocksAndOneLeverOffLocksAgain) {
  // Set the levers from four down to one.
  std::vector<std::string> lines;
  for (int lever = 4; lever >= 1; --lever) {
    lines.push_back(std::to_string(lever));
    lines.push_back(choice_for((*steel_door.lever_act)[lever - 1]));
    if (lines.back() == "1") lines.push_back("");
  }
  at.explore(lines);
  EXPECT_EQ(steel_door.locked, YesNo::No);

  // Any position off the target will do. "3" is taken unless it is the target itself, then "4";
  // neither turns the lever up, so no line for Enter is needed.
  const std::string off = choice_for((*steel_door.lever_act)[0]) == "3" ? "4" : "3";
  at.session.play({"1", off}, next::Explore{Side::South});
  EXPECT_EQ(steel_door.locked, YesNo::Yes);
}

TEST_F(LeverPuzzleTest, GoingBackFromALeverRecomputesTheLock) {
  // Sets up a state that does not agree with itself: all levers on target, yet the door locked.
  // Choosing lever two and going back changes no position, so the door can unlock only because the
  // lock is worked out again on the way back.
  levers.lever_pos = *steel_door.lever_act;
  steel_door.locked = YesNo::Yes;
  at.explore({"2", "b"});
  EXPECT_EQ(steel_door.locked, YesNo::No);

  // Now the reverse: lever four is moved off its target behind the game's back while the door is
  // open, and going back locks it.
  levers.lever_pos[3] = levers.lever_pos[3] == "Up" ? "Left" : "Up";
  at.session.play({"4", "B"}, next::Explore{Side::South});
  EXPECT_EQ(steel_door.locked, YesNo::Yes);
}

TEST(ChangeLeverTest, ADoorWithoutTargetsKeepsItsLock) {
  ScriptedConsole console({"2"});
  ScriptedRandom random;
  Game game(console, random, build_world());
  // The last argument is empty, so this door has no lever targets. It is built outside the world
  // and handed to change_lever directly.
  Door plain("Door", 1, nullptr, nullptr, Side::North, Side::South, YesNo::Yes, nullptr, "A door.",
             YesNo::No, 3, YesNo::No, "", std::nullopt);
  Mechanism levers("levers", "Levers.", "Levers.\n");
  // Set to "Up" first, so that the typed "2" for down is a visible change. The lever moves, and a
  // door without targets keeps the lock it had.
  levers.lever_pos[0] = "Up";
  change_lever(game, levers, 0, &plain);
  EXPECT_EQ(levers.lever_pos[0], "Down");
  EXPECT_EQ(plain.locked, YesNo::Yes);
}

TEST(LeverBoardTest, AMechanismOfAnotherKindIsLookedAtLikeADecoration) {
  SideSession at{mechanum, Side::South};
  Mechanism& gears =
      *at.session.game.content->add_fixture<Mechanism>("gears", "Gears.", "Rusty gears.\n");
  // Replaces the levers, so the gears stand alone at this side. They are a Mechanism too, but of
  // another kind, and therefore bring up no lever board.
  at.list() = {&gears};
  const auto& screens = at.explore({""});
  ASSERT_EQ(screens.size(), 3u);
  // The text ends with a newline of its own and the pause adds another, hence the blank line
  // before the prompt.
  EXPECT_EQ(screens[1], "Rusty gears.\n\n>\n");
  EXPECT_TRUE(is_room_screen(screens[2], "Mechanum"));
}

}  // namespace
}  // namespace cellbound
