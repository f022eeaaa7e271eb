/*
 * Calls the door procedures directly, without a menu around them, on two doors of a fresh session.
 * Each test sets the lock, key, strength or inventory, feeds the lines that will be read, and then
 * makes the call. The results are checked in the returned Next, the captured screens and the
 * changed game state. Input has to be fed first, because a message waits for a line before the
 * procedure returns.
 */
#include "interactions/screens/doors.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {
namespace {

// The Cell's door to the Hallway (locked, no key, broken by a damage of 3) and the Hallway's
// code door to the Stash.
struct DoorProcedureTest : ::testing::Test {
  // Expects the door to be the first entry of that side.
  Door& door_at(int room_code, Side side) {
    return *as_fixture<Door>(side_of(game, room_code, side).front());
  }
  // The screens shown since the last call.
  std::vector<std::string> shown() {
    // Copied before the console forgets its screens, so the result stays valid and the next call
    // starts from nothing.
    auto screens = session.screens();
    session.console.forget_screens();
    return screens;
  }

  // Declared first because the references below are bound to parts of this session's game.
  Session session;
  Game& game = session.game;
  Area& cell = game.content->room(1);
  Area& hallway = game.content->room(2);
  Door& cell_door = door_at(1, Side::North);
  Door& code_door = door_at(2, Side::East);
};

// One door object serves both directions: the active room decides which end the hero leaves by.
// From the Cell he arrives at South, from the Hallway at North.
TEST_F(DoorProcedureTest, PassingLeadsToTheOtherRoomAtTheSameDoor) {
  game.world.active_room = &cell;
  Next next = pass_through(game, cell_door);
  EXPECT_EQ(std::get<next::Room>(next).room, &hallway);
  EXPECT_EQ(game.world.active_part, Side::South);

  game.world.active_room = &hallway;
  next = pass_through(game, cell_door);
  EXPECT_EQ(std::get<next::Room>(next).room, &cell);
  EXPECT_EQ(game.world.active_part, Side::North);
}

TEST_F(DoorProcedureTest, UnlockedDoorIsPassedWithoutAWord) {
  cell_door.locked = YesNo::No;
  // The caller supplies the message for a locked door, the Next to return in that case, and the
  // wording used for a key.
  const Next next =
      open_door(game, cell_door, no_key_message, next::Options{}, KeyMessage::NamesTheKey);
  EXPECT_EQ(std::get<next::Room>(next).room, &hallway);
  // Exactly one blank screen: passing clears the display but prints nothing, so no input was fed.
  EXPECT_THAT(shown(), ::testing::ElementsAre(""));
}

TEST_F(DoorProcedureTest, LockedDoorWithoutItsKeyStaysShut) {
  session.console.feed("");
  // Something else in every slot does not open a door that has no key.
  give(game, "Small key", Carry1);
  // Using the code message on a door opened by key shows that the text comes from the argument and
  // not from the kind of door.
  const Next next =
      open_door(game, cell_door, no_code_message, next::Options{}, KeyMessage::NamesTheKey);
  // The fallback given by the caller comes back, so the hero stays at the door.
  EXPECT_TRUE(std::holds_alternative<next::Options>(next));
  EXPECT_EQ(shown().back(), "The door is locked and requires the right code to be opened.\n>\n");
  EXPECT_TRUE(cell_door.is_locked());
  EXPECT_EQ(game.world.active_part, Side::South);
}

TEST_F(DoorProcedureTest, KeyIsUsedUpAndTheDoorPassed) {
  Item& gold_key = give(game, "Gold key", Carry3);
  cell_door.key = &gold_key;
  for (const auto& [wording, message] :
       {std::pair{KeyMessage::NamesTheKey, "You used the Gold key to open the door.\n>\n"},
        std::pair{KeyMessage::PlainKey, "You used the key to open the door.\n>\n"}}) {
    // The previous round unlocked the door and emptied the slot, so both are restored before the
    // other wording is tried.
    cell_door.locked = YesNo::Yes;
    game.hero().inventory[Carry3] = &gold_key;
    session.console.feed("");
    const Next next = open_door(game, cell_door, no_key_message, next::Options{}, wording);
    EXPECT_EQ(shown().back(), message);
    EXPECT_EQ(std::get<next::Room>(next).room, &hallway);
    EXPECT_FALSE(cell_door.is_locked());
    EXPECT_TRUE(is_empty(game.hero().inventory[Carry3]));
  }
}

// What the hero holds and how strong the door is. The bare hero deals 10 damage, 14 with the
// stone.
struct BreakCase {
  const char* name;
  std::vector<std::pair<int, std::string>> held;  // slot and item name, or a marker text
  Number door_hp;
  bool breaks;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BreakAttemptTest : public DoorProcedureTest,
                         public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakAttemptTest, NeedsSomethingInAHandAndEnoughDamage) {
  const BreakCase& c = GetParam();
  for (const auto& [slot, what] : c.held) {
    // A text in parentheses is stored in the slot as it stands, in place of an item. Other entries
    // name a real item to hand over.
    if (what.starts_with("(")) {
      game.hero().inventory[slot] = what;
    } else {
      give(game, what, slot);
    }
  }
  cell_door.door_hp = c.door_hp;
  session.console.feed("");

  break_attempt(game, cell_door);

  EXPECT_EQ(shown().back(),
            c.breaks ? "With one hard blow you manage to break the lock and the door can now be "
                       "opened.\n>\n"
                     : "You don't have the power to break the door.\n>\n");
  EXPECT_EQ(cell_door.is_locked(), !c.breaks);
  EXPECT_EQ(game.world.active_room, &cell);  // breaking does not pass the door
}

// Damage must reach the door's strength: 14 with the stone breaks a door of 14 but not one of 15.
// A hand must also hold something. The bare hero's 10 would exceed 3, yet worn armour or a carried
// stone does not count, while a marker text in a hand does.
INSTANTIATE_TEST_SUITE_P(
    Door, BreakAttemptTest,
    ::testing::Values(BreakCase{"StoneInRightHand", {{RHand, "Stone"}}, 3, true},
                      BreakCase{"StoneInLeftHand", {{LHand, "Stone"}}, 3, true},
                      BreakCase{"TwoHandedMarker", {{LHand, "(Knights axe)"}}, 3, true},
                      BreakCase{"DamageEqualsTheDoor", {{RHand, "Stone"}}, 14, true},
                      BreakCase{"DamageShortByOne", {{RHand, "Stone"}}, 15, false},
                      BreakCase{"EmptyHandsStrongHero", {{Torso, "Rusty breastplate"}}, 3, false},
                      BreakCase{"CarriedOnly", {{Carry1, "Stone"}}, 3, false},
                      BreakCase{"DoorNotToBeBroken", {{RHand, "Stone"}}, 999999999, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The spaced inputs show that nothing is trimmed, and 0417 that the code is compared as text and
// not as a number.
TEST_F(DoorProcedureTest, CodeMustMatchExactly) {
  for (const auto& [typed, opens] :
       {std::pair{"417", true}, std::pair{"417 ", false}, std::pair{" 417", false},
        std::pair{"0417", false}, std::pair{"", false}}) {
    SCOPED_TRACE(typed);
    // The first round opens the door, so it is locked again for the next input.
    code_door.locked = YesNo::Yes;
    session.console.feed(typed);
    session.console.feed("");
    enter_code(game, code_door);
    const auto screens = shown();
    // The echoed prompt is the first screen and the verdict the last.
    EXPECT_EQ(screens.front(), std::string("Code: ") + typed + "\n");
    EXPECT_EQ(screens.back(),
              opens ? "You have entered the correct code and the door clicks open.\n>\n"
                    : "You have entered an incorrect code.\n>\n");
    EXPECT_EQ(code_door.is_locked(), !opens);
  }
}

}  // namespace
}  // namespace cellbound::testing
