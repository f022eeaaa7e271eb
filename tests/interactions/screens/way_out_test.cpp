/*
 * Plays one game from the name prompt to the Stash as a chain of stages, checking after each the
 * printed screens and, in places, the world's state. The stages share the fixture's one session,
 * and go_on resumes in whichever room is active, so a stage depends on those before it and their
 * order cannot change. Several expected screens are spelled out in full, down to the line typed
 * after the prompt.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The hero's way out of the Cell and on to the Stash, typed as a player would. Each stage ends
// at a room screen waiting for its command; the next stage goes on from that room screen.
struct WayOutTest : ::testing::Test {
  // Earlier screens are dropped before playing, so a Contains check cannot pass on text that a
  // previous stage printed.
  const std::vector<std::string>& go_on(std::vector<std::string> lines) {
    session.console.forget_screens();
    session.play(std::move(lines), next::Room{session.game.world.active_room});
    return session.screens();
  }

  // Members are initialised in the order declared, and game and cell are both reached through
  // session, so it has to stay first.
  Session session;
  Game& game = session.game;
  Area& cell = game.content->room(1);
};

TEST_F(WayOutTest, StoneBreaksTheCellDoorAndTheMuralsCodeOpensTheStash) {
  session.play({"Ann", "", "2", "1", ""}, next::NamePrompt{});
  Item& stone = find_item(game, "Stone");
  EXPECT_EQ(item_in(game.hero().inventory[Carry1]), &stone);
  EXPECT_TRUE(cell.events[Side::West].empty());

  go_on({"i", "9", "E", "", "M"});
  EXPECT_EQ(item_in(game.hero().inventory[RHand]), &stone);

  auto screens = go_on({"1", "2", "", "1", ""});
  const std::string options = "You have the following options:\n \n(1) Open door\n";
  const std::string footer = "--------------\n(M) Main menu\n\nCommand: ";
  EXPECT_THAT(screens, Contains(options + "(2) Try to break door\n" + footer + "2\n"));
  EXPECT_THAT(screens, Contains("With one hard blow you manage to break the lock and the door can "
                                "now be opened.\n>\n"));
  // With nothing between options and footer, this match shows that choice (2) has gone once the
  // lock is broken.
  EXPECT_THAT(screens, Contains(options + footer + "1\n"));
  Area& hallway = game.content->room(2);
  EXPECT_THAT(screens, Contains(std::string(hallway.text) + "\n>\n"));
  EXPECT_THAT(screens.back(), HasSubstr("+Hallway+"));
  EXPECT_EQ(game.world.active_room, &hallway);
  EXPECT_EQ(game.world.active_part, Side::South);

  screens = go_on({"3", "3", "417", "", "1", ""});
  EXPECT_THAT(screens, Contains(HasSubstr("(3) Enter code to unlock door\n")));
  EXPECT_THAT(screens, Contains("Code: 417\n"));
  EXPECT_THAT(screens,
              Contains("You have entered the correct code and the door clicks open.\n>\n"));
  EXPECT_THAT(screens.back(), HasSubstr("+Stash+"));
  EXPECT_THAT(screens.back(), HasSubstr("(2) Explore west (current location)"));

  screens = go_on({"O", "H", "2", ""});
  EXPECT_THAT(screens, Contains("----Hints----\n"
                                "Cell: Can you find something with which to break the lock?\n"
                                "Hallway: The mural holds the truth.\n>\n"));
}

}  // namespace
}  // namespace cellbound::testing
