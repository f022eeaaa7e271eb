/*
 * Checks the map screen in two ways: by playing typed lines from the start of a game, and by
 * setting the discovered and current rooms directly and starting at next::Map. A Session takes its
 * lines first, run() plays them, and only then are the screens read and compared with the named
 * pictures.
 */
#include "screens/map/map_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "map/map_pictures.hpp"
#include "support/session.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using testing::Session;

TEST(MapScreenTest, AtTheStartShowsTheCellAloneThenPauses) {
  Session session({"Ann", "", "P", ""});
  session.run();
  const auto& screens = session.screens();
  ASSERT_GE(screens.size(), 6u);
  EXPECT_EQ(screens[4], "--Map of discovered areas--\n" + map_picture_by_name("A1") + "\n>\n");
  EXPECT_THAT(screens[5], HasSubstr("+Cell+"));
}

TEST(MapScreenTest, AfterCellHallwayAndStashShowsTheHallwayAtColumnSix) {
  // Out of the Cell with the stone, then through the code door into the Stash.
  Session session({"Ann", "",  "2", "1", "",  "i",   "9", "E", "", "M", "1", "2",
                   "",    "1", "",  "3", "3", "417", "",  "1", "", "p", ""});
  session.run();
  // The map is the last screen but one, since the empty line that ends its pause brings up
  // another.
  const std::string& map = session.screens()[session.screens().size() - 2];
  EXPECT_EQ(session.game.room().name, "Stash");
  EXPECT_EQ(map, "--Map of discovered areas--\n" + map_picture_by_name("A5") + "\n>\n");
  // Fixes the six blanks before the wall in the text itself, which comparing with the named
  // picture alone would not.
  EXPECT_THAT(map, HasSubstr("\n      |''''''''''''''|''''''''''|\n"));
}

TEST(MapScreenTest, ShowsOnlyTheSectionOfTheCurrentRoom) {
  Session session({""});
  Game& game = session.game;
  using namespace room;
  // Rooms of other sections are discovered too, yet only the picture C1 may appear.
  for (const std::int64_t code : {cell, hallway, long_gone, stash, armory, hunger}) {
    game.visited.setDiscovery(game.world->room(code));
  }
  game.state.active_room = &game.world->room(room::hunger);
  session.run(next::Map{});
  EXPECT_EQ(session.screens()[0],
            "--Map of discovered areas--\n" + map_picture_by_name("C1") + "\n>\n");
}

TEST(MapScreenTest, ARoomOutsideTheSectionsShowsOnlyTheTitle) {
  Session session({""});
  session.game.state.active_room = &session.game.world->room(room::wheel);
  session.run(next::Map{});
  EXPECT_EQ(session.screens()[0], "--Map of discovered areas--\n>\n");
}

}  // namespace
}  // namespace cellbound
