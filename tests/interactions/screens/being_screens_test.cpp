/*
 * Plays the sides of rooms where a being stands or lies dead, and compares the screens and the
 * world that result. Each test builds a SideSession for a room number and a side, may change the
 * world first, and hands explore the lines to type; an empty line often just answers a pause. The
 * first recorded screen is what stood before the first clear, so the checks start at index 1. A
 * living being leads to the encounter, a dead one to the list of items or to the menu of the door
 * behind it.
 */
#include "interactions/screens/being_screens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interactions/side_session.hpp"
#include "items/item.hpp"

namespace cellbound::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Ends at the prompt, so a test can append the typed word and a newline, as the console records
// them.
constexpr std::string_view statue_menu =
    "You approach Unknown Guard (level: 1)\n\nDo you engage in a fight?\n\n(Y) Yes, fight!\n"
    "(N) No, back away.\n\nCommand: ";

// The statue in the Armory, alive, in front of the gate.
TEST(EncounterTest, WordsThatStartAFight) {
  for (const std::string yes : {"y", "Y", "yes", "YES", "fight", "Fight", "ok", "1"}) {
    // A new session for each word, since the fight started by the word before would still be in
    // the world.
    SideSession armory(5, Side::North);
    // The empty line passes the pause after the description; the word then answers the menu.
    const auto& screens = armory.explore({"", yes});
    ASSERT_EQ(screens.size(), 5u) << yes;
    EXPECT_THAT(screens[1], StartsWith("This close, the features of the statue")) << yes;
    EXPECT_EQ(screens[2], std::string(statue_menu) + yes + "\n");
    EXPECT_THAT(screens[4], StartsWith("-Fight menu-\n"));

    const WorldInfo& world = armory.session.game.world;
    // Stops here on null, because the lines below read through the pointer.
    ASSERT_NE(world.active_fight, nullptr) << yes;
    // The first fight gets number 0, which is both its key in fights_dict and its serialnumber.
    // The being takes place 0 among the fighters and the hero place 1.
    EXPECT_EQ(world.fights_dict.at(0), world.active_fight);
    EXPECT_EQ(world.active_fight->serialnumber, 0);
    EXPECT_EQ(world.active_fight->fighters[0]->name, "Unknown Guard");
    EXPECT_EQ(world.active_fight->fighters[1], world.hero);
    EXPECT_EQ(world.active_fight->room, world.active_room);
    EXPECT_EQ(world.active_part, Side::North);
  }
}

TEST(EncounterTest, WordsThatBackAway) {
  for (const std::string no : {"n", "N", "0", "b", "B"}) {
    SideSession armory(5, Side::North);
    // The third line answers the pause after the message, and then the room screen comes.
    const auto& screens = armory.explore({"", no, ""});
    ASSERT_EQ(screens.size(), 5u) << no;
    EXPECT_EQ(screens[3], "You take a few steps back...\n>\n");
    EXPECT_TRUE(is_room_screen(screens[4], "Armory")) << screens[4];
    EXPECT_EQ(armory.session.game.world.active_fight, nullptr);
  }
}

TEST(EncounterTest, AnythingElseShowsTheEncounterAgain) {
  // The typed line is not trimmed, so " y" starts no fight. "no" is refused too, although "yes" is
  // accepted in full.
  for (const std::string other : {"", " y", "no", "x", "2"}) {
    SideSession armory(5, Side::North);
    const auto& screens = armory.explore({"", other, ""});
    ASSERT_EQ(screens.size(), 5u) << "'" << other << "'";
    EXPECT_EQ(screens[3], "That is not a valid command.\n>\n");
    // A refused word leads back to the description and not just to the menu, so the player passes
    // its pause again.
    EXPECT_THAT(screens[4], StartsWith("This close, the features of the statue"));
    EXPECT_EQ(armory.session.game.world.active_fight, nullptr);
  }
}

// Long gone's South side: the dead prisoner and the ring of strength behind him.
TEST(LootListTest, NumbersTheItemsFromOneAndTakesThem) {
  SideSession long_gone(3, Side::South);
  const auto& screens = long_gone.explore({"1", ""});
  ASSERT_EQ(screens.size(), 4u);
  // The number is the item's position in the side's list: the prisoner holds position 0 and the
  // ring position 1.
  EXPECT_EQ(screens[1],
            "You find the following items:\n\n"
            "(1) Ring of Strength (LVL: 2, FX: Increases strength by 2, W: 0.05 kg)\n"
            "\nEnter item number to pick it up.\n--------------\n(M) Main menu\n\nCommand: 1\n");
  EXPECT_EQ(screens[2], "You picked up Ring of Strength.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Long gone"));
  // The slot holds a pointer to the world's own ring, so the comparison is by identity and not by
  // name.
  EXPECT_EQ(long_gone.hero().inventory[Carry1], SlotContent{&long_gone.item("Ring of Strength")});

  // Only the remains are left.
  long_gone.session.console.forget_screens();
  // With the earlier screens forgotten, the whole sequence can be matched from its start. Now that
  // the ring is gone, a message takes the place of the item list.
  const auto& after = long_gone.explore({""});
  EXPECT_THAT(after,
              ElementsAre("", "There is nothing here except the remains of Unknown prisoner.\n>\n",
                          StartsWith("+Long gone+\n")));
}

TEST(LootListTest, ZeroIsRefusedBelowTheListAndOtherLinesOnAClearedScreen) {
  SideSession long_gone(3, Side::South);
  // "0" is the position of the dead prisoner, and its refusal is printed under the list without a
  // clear. "2" lies past the end and "x" is no number; these two get a screen of their own for the
  // refusal. After each pause the list comes again, until "m" leaves it: eight screens with the
  // first, empty one.
  const auto& screens = long_gone.explore({"0", "", "2", "", "x", "", "m"});
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_THAT(screens[1], ::testing::EndsWith("Command: 0\n\nThat is not a valid command.\n>\n"));
  EXPECT_THAT(screens[2], ::testing::EndsWith("Command: 2\n"));
  EXPECT_EQ(screens[3], "That is not a valid command.\n>\n");
  EXPECT_EQ(screens[5], "That is not a valid command.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[7], "Long gone"));
  EXPECT_EQ(long_gone.list().size(), 2u);
}

TEST(LootListTest, OverburdenedComesBackToTheList) {
  SideSession long_gone(3, Side::South);
  long_gone.hero().strength = -10;  // a carrying capacity of 0
  // Even the ring's 0.05 kg is too much now. After a refused item the list comes again, whereas a
  // successful pick leads to the room screen.
  const auto& screens = long_gone.explore({"1", ""});
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_THAT(screens[2], StartsWith("You would become overburdened."));
  EXPECT_THAT(screens[3], StartsWith("You find the following items:\n"));
}

// The statue, dead, in front of the locked gate, with nothing left beside it.
struct DeadGuardDoorTest : ::testing::Test {
  // The body runs after all members are set up, so statue already refers to the being in the list.
  // Members are initialised in the order they are declared, which is why armory has to stay first:
  // the other two are looked up in it.
  DeadGuardDoorTest() { statue.status = Life::Dead; }
  SideSession armory{5, Side::North};
  Creature& statue = *as_being(armory.list()[0]);
  Door& gate = *as_fixture<Door>(armory.list()[1]);
};

TEST_F(DeadGuardDoorTest, MenuKeepsItsNumbersWhenLinesAreLeftOut) {
  // No items lie here, so line (2) is missing and the door keeps its (3) for breaking. Typing the
  // missing number is refused on the same screen.
  const auto& screens = armory.explore({"2", ""});
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1],
            "You have the following options: \n\n(1) Open door\n(3) Try to break door\n"
            "--------------\n(M) Main menu\n\nCommand: 2\nThat is not a valid command.\n>\n");
  // The repeated menu has no typed line yet, so it is compared with the start of the first screen,
  // up to its own length.
  EXPECT_EQ(screens[2], screens[1].substr(0, screens[2].size()));
}

TEST_F(DeadGuardDoorTest, LockedGateWithoutItsKeyLeadsToTheRoom) {
  // Without the key the attempt ends on the room screen, not at the door's menu.
  const auto& screens = armory.explore({"1", ""});
  EXPECT_THAT(screens, ElementsAre("", HasSubstr("Command: 1"),
                                   "The door is locked and you don't have the key to open it.\n>\n",
                                   StartsWith("+Armory+\n")));
}

TEST_F(DeadGuardDoorTest, GateKeyOpensTheGateAndLeadsToTheYard) {
  give(armory.session.game, "Gate key", Carry2);
  // Marks the Yard behind the gate as discovered before the hero walks in, so that the checks
  // below find its room screen right after the key message.
  armory.session.game.visited.setDiscovery(armory.session.game.content->room(6));
  const auto& screens = armory.explore({"1", ""});
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], "You used the Gate key to open the door.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[3], "Yard"));
  EXPECT_FALSE(gate.is_locked());
  // The key is used up: its slot is empty once the gate is unlocked.
  EXPECT_TRUE(is_empty(armory.hero().inventory[Carry2]));
}

TEST_F(DeadGuardDoorTest, BreakingIsTriedAlsoOnAnUnlockedDoor) {
  // An unlocked door loses its line (3), yet "3" is still accepted and tried. The hero fails with
  // the stone in hand, and the menu comes again instead of the room.
  gate.locked = YesNo::No;
  give(armory.session.game, "Stone", RHand);
  const auto& screens = armory.explore({"3", "", "m"});
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_THAT(screens[1], Not(HasSubstr("(3)")));
  EXPECT_EQ(screens[2], "You don't have the power to break the door.\n>\n");
  EXPECT_THAT(screens[3], StartsWith("You have the following options: \n"));
  EXPECT_TRUE(is_room_screen(screens[4], "Armory"));
}

TEST_F(DeadGuardDoorTest, ItemsBehindTheDoorAreNumberedFromTwo) {
  Item& axe = armory.item("Knights axe");
  Item& stone = armory.item("Stone");
  // Appended behind the statue at 0 and the gate at 1, the axe gets position 2 and the stone 3,
  // and these are the numbers shown.
  armory.list().emplace_back(&axe);
  armory.list().emplace_back(&stone);
  // "2" opens the list, "3" takes the stone, and the empty line passes the message. The second "2"
  // opens the list again, "1" is refused there, and the last empty line passes that message.
  const auto& screens = armory.explore({"2", "3", "", "2", "1", ""});
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_THAT(screens[1], HasSubstr("(1) Open door\n(2) Look at items\n(3) Try to break door\n"));
  EXPECT_THAT(screens[2], StartsWith("You find the following items:\n\n(2) Knights axe (LVL: 2, "));
  EXPECT_THAT(screens[2], HasSubstr("\n(3) Stone (LVL: 1, DMG: 4, "));
  EXPECT_EQ(screens[3], "You picked up Stone.\n>\n");
  // After every outcome the side comes again; "1" is the door's place, not an item's.
  EXPECT_THAT(screens[4], StartsWith("You have the following options: \n"));
  EXPECT_EQ(screens[6], "That is not a valid command.\n>\n");
  EXPECT_THAT(screens[7], StartsWith("You have the following options: \n"));
  // Taking the stone removed its entry alone; the statue, the gate and the axe keep their
  // positions.
  EXPECT_THAT(armory.list(), ElementsAre(Entry{&statue}, Entry{&gate}, Entry{&axe}));
}

// In Hunger the third slave stands before an open door, with an amulet behind it.
TEST(DeadBeingSideTest, HungerNorthAfterTheSlaveIsDead) {
  SideSession hunger(13, Side::North);
  // The slave is the first entry of the side. Setting the status directly spares the test a fight.
  as_being(hunger.list()[0])->status = Life::Dead;
  const auto& screens = hunger.explore({"m"});
  // The door is open, so breaking it is not offered, while the amulet brings in line (2).
  EXPECT_EQ(screens[1],
            "You have the following options: \n\n(1) Open door\n(2) Look at items\n"
            "--------------\n(M) Main menu\n\nCommand: m\n");
}

}  // namespace
}  // namespace cellbound::testing
