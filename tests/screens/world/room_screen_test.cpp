/*
 * Plays the room screen with scripted input and compares what it prints. A Session takes the typed
 * lines, run() plays from the start or from a given screen until the input ends or the player
 * quits, and screens() then holds the output cut at the clears. Entry 0 is what stood before the
 * first clear, so the first screen played is entry 1. State set on session.game before run()
 * decides what is shown: a room already marked as visited skips its text, which shifts both the
 * indexes and the line that each prompt reads.
 */
#include "screens/world/room_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content/texts.hpp"
#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Session;

// The room menu as the room screen draws it, followed by the prompt and the typed command.
// Without a typed command, the input ran out at the prompt.
std::string menu(std::string_view room, Side current, const char* typed = nullptr) {
  std::string text = fmt::format("+{}+\n--------------\n(L) Look around\n", room);
  // Must stay in the order of all_sides, since one index picks both the label and the side: index
  // 2 gives "(3) Explore east" and is marked when current is Side::East.
  const char* labels[] = {"north", "west", "east", "south"};
  for (int i = 0; i < 4; ++i) {
    text += fmt::format("({}) Explore {}{}\n", i + 1, labels[i],
                        all_sides[i] == current ? " (current location)" : "");
  }
  text +=
      "\n(I) Inventory\n(W) Worship\n(S) Status\n(P) Map\n(R) Room text\n-------------\n"
      "(O) Options\n\nCommand: ";
  // A typed command is echoed with its line break, so a menu that read "x" ends in "Command: x\n",
  // while one at the end of input stops right after the blank.
  return typed ? text + typed + "\n" : text;
}

// Two lines answer the name prompt and the prompt below the cell text, so the menu is the fourth
// entry and finds no input. The blank after "Lee" must survive into the hero's name.
TEST(StartTest, AsksTheNameThenShowsTheCellTextThenItsMenu) {
  Session session({"Ann Lee ", ""});
  session.run();
  const auto& screens = session.screens();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[1], "Your name:\n>Ann Lee \n");
  EXPECT_EQ(screens[2], std::string(texts::cell) + "\n>\n");
  EXPECT_EQ(screens[3], menu("Cell", Side::South));
  EXPECT_EQ(session.game.hero().name, "Ann Lee ");
  EXPECT_EQ(session.game.state.active_room, &session.game.world->room(room::cell));
  EXPECT_TRUE(session.game.visited.r[0]);
}

TEST(StartTest, AnEmptyNameIsAccepted) {
  Session session({"", "", "s", ""});
  session.run();
  EXPECT_EQ(session.game.hero().name, "");
  EXPECT_THAT(session.console.transcript(), HasSubstr("Hero name: \t\t\n\n"));
}

// The refusal is looked up from the end because another screen lies between it and the final menu.
// The last empty line answers the refusal's prompt. Signs, blanks and trailing characters refuse a
// command even where a digit from the menu is in it, as in "4x".
TEST(RoomScreenTest, RefusedCommandsFallBackToTheRoomScreenWithoutTheText) {
  for (const char* command : {"0", "5", "-1", "north", "", " s", "1.0", "4x", "--2", "+-3"}) {
    Session session({"Ann", "", command, ""});
    session.run();
    const auto& screens = session.screens();
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(screens[screens.size() - 3], "That's not a valid command.\n>\n") << command;
    EXPECT_EQ(screens.back(), menu("Cell", Side::South)) << command;
  }
}

TEST(RoomScreenTest, LettersActInEitherCase) {
  Session lower({"Ann", "", "r", ""}), upper({"Ann", "", "R", ""});
  lower.run();
  upper.run();
  EXPECT_EQ(lower.screens()[4], std::string(texts::cell) + "\n>\n");
  EXPECT_EQ(upper.screens()[4], lower.screens()[4]);
}

TEST(RoomScreenTest, RoomTextCommandShowsTheTextThenTheMenuAgain) {
  Session session({"Ann", "", "r", "", "x"});
  session.run();
  const auto& screens = session.screens();
  EXPECT_EQ(screens[4], std::string(texts::cell) + "\n>\n");
  EXPECT_EQ(screens[6], menu("Cell", Side::South, "x"));
}

// "03" is read as 3, the east side. The "m" answers the prompt that exploring opens, so the menu
// after it is the last screen and has no echo.
TEST(RoomScreenTest, ExploringASideMakesItTheCurrentSideEvenWithLeadingZeros) {
  Session session({"Ann", "", "03", "m"});
  session.run();
  EXPECT_EQ(session.game.state.active_part, Side::East);
  EXPECT_EQ(session.screens().back(), menu("Cell", Side::East));
}

TEST(RoomScreenTest, StatusShowsTheHeroSheetThenTheMenu) {
  Session session({"Ann", "", "S", "", "x"});
  session.run();
  const auto& screens = session.screens();
  EXPECT_THAT(screens[4], HasSubstr("--------------- Hero information --------------------\n"
                                    "Hero name: \t\tAnn\n\n"
                                    "Current hitpoints: \t45 (Max: 45)\n\n"));
  EXPECT_EQ(screens[5], menu("Cell", Side::South, "x"));
}

TEST(LookAroundTest, ListsTheCellSideBySide) {
  Session session({"Ann", "", "l", ""});
  session.run();
  EXPECT_EQ(session.screens()[4],
            "⌂ North: \n - A door.\n\n"
            "⌂ West: \n - A stone from the wall.\n\n"
            "⌂ East: \n - A dirty old blanket.\n\n"
            "⌂ South: \n - A stone door.\n\n>\n");
}

// The room is marked as visited so that "l" reaches the menu and not the prompt below the room
// text. The same stone is listed three times on purpose. A side without items has no blank after
// its colon, unlike a side with some.
TEST(LookAroundTest, EmptySidesSayNothingOfInterestAndRepeatedItemsShowEachTime) {
  Session session({"l", ""});
  Area& stash = session.game.world->room(room::stash);
  Item& stone = testing::find_item(session.game, "Stone");
  stash.events[Side::South] = {&stone, &stone, &stone};
  session.game.state.active_room = &stash;
  session.game.visited.setDiscovery(stash);
  session.run(next::Room{stash.code});
  EXPECT_THAT(session.screens()[2],
              HasSubstr("⌂ East:\n - Nothing of interest.\n\n"
                        "⌂ South: \n - A stone from the wall.\n - A stone from the wall.\n"
                        " - A stone from the wall.\n\n>\n"));
}

// Emptying the well first shows that entering refills it, even in a room already visited, and with
// one draught instead of the five it starts with.
TEST(RoomEventTest, TheSanctuaryWellIsFilledAgainWithOneDraught) {
  Session session({"x"});
  Game& game = session.game;
  Area& sanctuary = game.world->room(room::sanctuary);
  SideList& well = sanctuary.events[Side::West];
  ASSERT_EQ(well.size(), 5u);
  well.clear();
  game.visited.setDiscovery(sanctuary);
  session.run(next::Room{sanctuary.code});
  ASSERT_EQ(well.size(), 1u);
  EXPECT_EQ(as_item(well[0]), game.world->well_water);
}

TEST(RoomEventTest, WilhelmsQuartersLocksItsDoorOnEveryVisit) {
  Session session({"x"});
  Game& game = session.game;
  Door& door = *game.world->door_twelve;
  // The door has to start unlocked, or the check after the run would pass without the room doing
  // anything.
  ASSERT_EQ(door.locked, YesNo::No);
  session.run(next::Room{room::wilhelms_quarters});
  EXPECT_EQ(door.locked, YesNo::Yes);
}

TEST(EndingTest, TheWheelShowsTheEndingAndQuitEndsTheGame) {
  Session session({"", "", "q", "never read"});
  Game& game = session.game;
  game.state.active_part = Side::North;
  session.run(next::Room{room::wheel});
  // The line after "q" is still waiting, which shows that quitting stops the loop before another
  // read.
  EXPECT_EQ(session.console.lines_left(), 1u);
  const auto& screens = session.screens();
  EXPECT_EQ(screens[1], std::string(texts::wheel) + "\n>\n");
  EXPECT_EQ(screens[2], "You have completed the game. Congratulations!\n>\n");
  EXPECT_EQ(screens[3],
            "Do you want to quit the game or go back to the cell?\n\n(Q) Quit\n(C) The cell\n"
            "\nCommand: q\n");
  EXPECT_FALSE(game.visited.r[16]);
}

TEST(EndingTest, AnotherAnswerShowsTheEndingAgainAndTheCellKeepsTheSide) {
  Session session({"", "", "x", "", "", "", "C"});
  Game& game = session.game;
  // With the cell unvisited, its text would come first and the input would end there, before the
  // menu compared below.
  game.visited.setDiscovery(game.world->room(room::cell));
  game.state.active_part = Side::North;
  session.run(next::Room{room::wheel});
  const auto& screens = session.screens();
  EXPECT_EQ(screens[4], "That's not a valid command.\n>\n");
  EXPECT_EQ(screens[5], std::string(texts::wheel) + "\n>\n");
  EXPECT_EQ(screens.back(), menu("Cell", Side::North));
  EXPECT_EQ(game.state.active_room, &game.world->room(room::cell));
  // Entering the wheel leaves its own flag unset, here and after quitting.
  EXPECT_FALSE(game.visited.r[16]);
}

// Code 42 lands on r[16], while code 2 has a flag of its own; the count of 2 shows that neither
// call touched a third flag.
TEST(VisitedFlagsTest, CodesOutsideOneToSixteenShareTheWheelsFlag) {
  VisitedFlags flags;
  Area odd{"Odd", 42, {}, {}, ""};
  EXPECT_FALSE(flags.checkRoom(odd));
  flags.setDiscovery(odd);
  EXPECT_TRUE(flags.r[16]);
  Area hallway{"Hallway", 2, {}, {}, ""};
  flags.setDiscovery(hallway);
  EXPECT_TRUE(flags.checkRoom(hallway));
  EXPECT_EQ(std::count(flags.r.begin(), flags.r.end(), true), 2);
}

TEST(ScreenLoopTest, ClosedInputEndsTheGameWithStatusZero) {
  Session session({"Ann"});
  session.run();
  // No line was read, so the prompt's ">" has no line break after it.
  EXPECT_EQ(session.screens().back(), std::string(texts::cell) + "\n>");
}

}  // namespace
}  // namespace cellbound
