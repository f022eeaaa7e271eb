// Short play sessions with the Stash's chest, the Armory's mural and the Mechanum's levers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/texts.hpp"
#include "interactions/side_session.hpp"

namespace cellbound {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::is_room_screen;
using testing::Session;

// From the name prompt: wield the Cell's stone, break the cell door, go through to the Hallway.
const std::vector<std::string> out_of_the_cell = {
    "Ann", "",                 // name, the Cell's text
    "2",   "1", "",            // pick up the stone at the West side
    "i",   "9", "E", "", "M",  // wield it
    "1",   "2", "",            // break the cell door
    "1",   "",                 // open it; the Hallway's text
};

std::vector<std::string> then(std::vector<std::string> lines, std::vector<std::string> more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(FixtureSessionTest, TheStashChestGivesUpItsFourItemsUntilItGapesEmpty) {
  // In the Hallway: drop the stone (it would leave too little capacity for the chest), enter
  // the code at the East door, go into the Stash and look into its chest.
  std::vector<std::string> lines =
      then(out_of_the_cell, {"i", "2", "D", "M", "3", "3", "417", "", "1", "", "1", "1"});
  // Each item: take the first, answer the pause, look inside again.
  for (int taken = 0; taken < 4; ++taken) lines.insert(lines.end(), {"1", "", "1"});
  lines.push_back("");
  Session session(lines);
  session.run();
  const auto& screens = session.screens();

  EXPECT_THAT(
      screens,
      Contains("You find the following items in the chest: \n\n"
               "(1) Wooden baton (LVL: 2, DMG: 10, FX: No additional effects, W: 1 kg)\n"
               "(2) Leather boots (LVL: 1, ARM: 8, FX: No additional effects, W: 2 kg)\n"
               "(3) Iron leggings (LVL: 1, ARM: 10, FX: No additional effects, W: 4 kg)\n"
               "(4) Rusty breastplate (LVL: 1, ARM: 15, FX: No additional effects, W: 7.5 kg)\n"
               "\nEnter item number to pick it up.\n--------------\n(B) Go back\n\nCommand: 1\n"));
  for (const char* name : {"Wooden baton", "Leather boots", "Iron leggings", "Rusty breastplate"}) {
    EXPECT_THAT(screens, Contains(fmt::format("You picked up {}.\n>\n", name)));
  }
  EXPECT_EQ(screens[screens.size() - 2], "The chest now gapes empty.\n>\n");
  EXPECT_THAT(screens.back(), HasSubstr("You are in front of the chest."));
  EXPECT_EQ(session.game.world.active_room, &session.game.content->room(4));
}

TEST(FixtureSessionTest, TheArmorysMuralShowsItsText) {
  Session session(then(out_of_the_cell, {"1", "1", "",  // into the Armory
                                         "3", ""}));    // its East side
  session.run();
  const auto& screens = session.screens();
  EXPECT_EQ(screens[screens.size() - 2], std::string(texts::mural) + "\n>\n");
  EXPECT_TRUE(is_room_screen(screens.back(), "Armory"));
}

// The hero stands in the Mechanum, whose levers are at the South side and steel door at the
// North side.
struct MechanumSession : ::testing::Test {
  Session session;
  Game& game = session.game;

  MechanumSession() { game.world.active_room = &game.content->room(8); }

  // Board lines that set each lever to the position the beetle poem gives it.
  static std::vector<std::string> set_levers_as_the_poem_says() {
    std::vector<std::string> lines;
    for (std::size_t lever = 0; lever < texts::lever_targets.size(); ++lever) {
      lines.push_back(std::to_string(lever + 1));
      const std::string_view target = texts::lever_targets[lever];
      if (target == "Up") lines.insert(lines.end(), {"1", ""});
      if (target == "Down") lines.push_back("2");
      if (target == "Right") lines.push_back("3");
      if (target == "Left") lines.push_back("4");
    }
    return lines;
  }
  void play(std::vector<std::string> lines) {
    session.play(std::move(lines), next::Room{game.world.active_room});
  }
};

TEST_F(MechanumSession, ThePoemsLeversUnlockTheSteelDoor) {
  play(then(then({"", "4"}, set_levers_as_the_poem_says()), {"b", "1", "1", ""}));
  EXPECT_EQ(game.content->door_eight->locked, YesNo::No);
  EXPECT_EQ(game.world.active_room, &game.content->room(9));
  EXPECT_TRUE(is_room_screen(session.screens().back(), "Corridor"));
}

TEST_F(MechanumSession, OneLeverOffLocksItAgain) {
  const std::string off = texts::lever_targets[1] == "Left" ? "3" : "4";
  play(then(then({"", "4"}, set_levers_as_the_poem_says()), {"2", off, "b", "1", "1", ""}));
  EXPECT_EQ(game.content->door_eight->locked, YesNo::Yes);
  EXPECT_THAT(session.screens(),
              Contains("The door is locked and you don't have the key to open it.\n>\n"));
  EXPECT_EQ(game.world.active_room, &game.content->room(8));
}

}  // namespace
}  // namespace cellbound
