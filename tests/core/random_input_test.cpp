// Long sessions of random typing: whatever the player types, the game never crashes, ends with
// status 0, and keeps its world consistent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/session.hpp"
#include "support/world_checks.hpp"

namespace cellbound {
namespace {

using ::testing::IsEmpty;

// Mostly the words the screens understand, so the sessions get somewhere, with some noise.
const std::vector<std::string> vocabulary = {"1",   "2",
                                             "3",   "4",
                                             "5",   "6",
                                             "7",   "8",
                                             "9",   "10",
                                             "11",  "12",
                                             "0",   "",
                                             "l",   "i",
                                             "s",   "p",
                                             "r",   "w",
                                             "o",   "m",
                                             "b",   "e",
                                             "n",   "u",
                                             "d",   "f",
                                             "h",   "y",
                                             "yes", "E",
                                             "M",   "I",
                                             "417", "583",
                                             "98",  "lever",
                                             " 1",  "01",
                                             "-1",  "x",
                                             "use", "fight",
                                             "ok",  "99999999999999999999",
                                             "\t",  "\xe2\x8c\x82",
                                             "q"};

// The engine comes by reference and moves on with each draw, so the lines depend only on its seed
// and on the standard library's distribution, and a failing seed can be played again.
std::vector<std::string> random_lines(std::mt19937& engine, std::size_t count) {
  // Both bounds are inclusive, so the upper one is the last index; size() itself would sometimes
  // read past the end. The list must not be empty, or the subtraction would wrap around.
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) lines.push_back(vocabulary[pick(engine)]);
  return lines;
}

TEST(RandomInputTest, ManySessionsOfRandomTypingEndCleanlyWithAConsistentWorld) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 engine(seed);
    testing::Session session(random_lines(engine, 3000));
    // EXPECT lets the remaining seeds run after a failure, and the message names the seed that
    // needs replaying.
    EXPECT_EQ(session.run(), 0) << "seed " << seed;
    EXPECT_THAT(testing::broken_invariants(session.game), IsEmpty()) << "seed " << seed;
  }
}

// The hero starts in every room in turn, wielding the stone (taken from the Cell's floor).
TEST(RandomInputTest, RandomTypingFromEveryRoomKeepsTheWorldConsistent) {
  for (int code = 1; code <= 16; ++code) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      // Codes stay below 100, so no two sessions share an engine seed: room 3 with seed 2 gets
      // 203, and the whole range is 101 to 416.
      std::mt19937 engine(seed * 100 + static_cast<unsigned>(code));
      testing::Session session(random_lines(engine, 2000));
      Game& game = session.game;
      Item& stone = testing::find_item(game, "Stone");
      // The floor is emptied before the stone goes into the hand; otherwise it would stand in two
      // places and the world would be inconsistent before the first line is typed.
      testing::side_of(game, 1, Side::West).clear();
      game.hero().inventory[RHand] = &stone;
      Area& room = game.content->room(code);
      game.world.active_room = &room;
      // Seeds 1, 2, 3 and 4 pick indices 1, 2, 3 and 0, so each room is tried once with each of
      // the four.
      game.world.active_part = all_sides[seed % 4];
      EXPECT_EQ(session.run(next::Room{&room}), 0) << "room " << code << ", seed " << seed;
      EXPECT_THAT(testing::broken_invariants(game), IsEmpty())
          << "room " << code << ", seed " << seed;
    }
  }
}

// Guards the tests above, which would pass without proving anything if the check returned an empty
// list whatever the world held. Here the stone is given to the hero without clearing the Cell's
// floor, so it counts twice.
TEST(RandomInputTest, TheInvariantCheckSeesADuplicatedItem) {
  testing::Session session;
  Item& stone = testing::give(session.game, "Stone", Carry1);
  EXPECT_THAT(testing::broken_invariants(session.game),
              ::testing::ElementsAre(stone.name + " stands in 2 places"));
}

}  // namespace
}  // namespace cellbound
