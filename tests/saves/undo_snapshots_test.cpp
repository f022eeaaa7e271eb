#include "saves/undo_snapshots.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/world_content.hpp"
#include "core/random.hpp"
#include "program/play.hpp"
#include "support/saved_games.hpp"
#include "support/scripted_console.hpp"
#include "support/session.hpp"
#include "support/test_files.hpp"

namespace cellbound::testing {
namespace {

// A game whose room screens differ by the hero's name, shown one after another as the room
// screen shows them.
struct UndoSnapshotsTest : ::testing::Test {
  Session session;
  Game& game = session.game;

  void show(SnapshotHistory& history, const std::string& name) {
    game.hero().name = name;
    history.room_shown(game);
  }
  // Takes back as the room screen does: the room screen of the game taken back follows.
  bool take_back(SnapshotHistory& history) {
    if (!history.take_back(game)) return false;
    history.room_shown(game);
    return true;
  }
};

TEST_F(UndoSnapshotsTest, TakesBackOneRoomScreenAtATimeToTheFirstAndThenNoFurther) {
  SnapshotHistory history;
  for (const char* name : {"a", "b", "c", "d"}) show(history, name);
  EXPECT_EQ(history.steps_left(), 3U);
  for (const char* expected : {"c", "b", "a"}) {
    ASSERT_TRUE(take_back(history));
    EXPECT_EQ(game.hero().name, expected);
  }
  EXPECT_EQ(history.steps_left(), 0U);
  EXPECT_FALSE(take_back(history));
  EXPECT_EQ(game.hero().name, "a");
}

TEST_F(UndoSnapshotsTest, PlayAfterAnUndoGoesOnFromTheGameTakenBack) {
  SnapshotHistory history;
  for (const char* name : {"a", "b", "c"}) show(history, name);
  ASSERT_TRUE(take_back(history));  // at "b"
  show(history, "x");
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "b");
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "a");
}

TEST_F(UndoSnapshotsTest, TheGameTakenBackIsAWholeNewWorldThatItsStatePointsInto) {
  SnapshotHistory history;
  show(history, "a");
  show(history, "b");
  const World* before = game.world.get();
  ASSERT_TRUE(take_back(history));
  EXPECT_NE(game.world.get(), before);
  EXPECT_EQ(&game.room(), &game.world->room(game.room().code));
  EXPECT_EQ(&game.hero(), game.world->hero);
}

TEST_F(UndoSnapshotsTest, ARoomScreenThatChangesNothingIsNoStep) {
  SnapshotHistory history;
  show(history, "a");
  show(history, "b");
  show(history, "b");  // the status sheet, the map, looking around: the same room screen again
  EXPECT_EQ(history.steps_left(), 1U);
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "a");
}

TEST_F(UndoSnapshotsTest, AFightsRoomScreensAreNoStepsSoUndoAfterItGoesBackToBeforeIt) {
  make_mid_game(game);  // a fight against Elfride goes on in the Nursery
  FightInstance* fight = game.state.active_fight;
  ASSERT_NE(fight, nullptr);
  SnapshotHistory history;
  game.state.active_fight = nullptr;
  show(history, "before the fight");
  game.state.active_fight = fight;
  show(history, "in the fight");
  EXPECT_EQ(history.steps_left(), 1U);  // the room screen in the fight is none to come back to

  // Undo typed at the fight's own room screen goes back to before the fight, too.
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "before the fight");
  EXPECT_EQ(game.state.active_fight, nullptr);

  game.state.active_fight = game.state.fights_dict.at(game.state.fights_count);
  show(history, "in the fight");
  game.state.active_fight = nullptr;
  show(history, "after the fight");
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "before the fight");
  EXPECT_EQ(game.state.active_fight, nullptr);
}

TEST_F(UndoSnapshotsTest, AGameThatCannotBeWrittenLeavesNothingToGoBackPast) {
  SnapshotHistory history;
  show(history, "a");
  show(history, "b");
  show(history, std::string(max_text_bytes + 1, 'n'));  // longer than a saved game holds
  EXPECT_EQ(history.steps_left(), 0U);
  EXPECT_FALSE(take_back(history));
  EXPECT_EQ(history.bytes_held(), 0U);
  show(history, "c");
  show(history, "d");
  ASSERT_TRUE(take_back(history));
  EXPECT_EQ(game.hero().name, "c");
}

// The history's bounds: the oldest steps go first, by count and by bytes; the newest stays.
TEST_F(UndoSnapshotsTest, KeepsNoMoreStepsOrBytesThanItsBoundsTheOldestGoingFirst) {
  game.hero().name = "step 100";
  const std::size_t one = saved(game).size();  // each snapshot is about this size
  struct Case {
    SnapshotHistory::Bounds bounds;
    int shown;
    std::size_t steps_left;
  };
  const std::vector<Case> cases = {
      {{3, one * 100}, 10, 3},
      {{64, one * 100}, 100, 64},  // as the program keeps them: 64 room screens back
      {{64, one * 100}, 20, 19},
      {{64, one * 5 / 2}, 10, 1},  // two snapshots fit in the bytes
      {{64, one / 2}, 10, 0},      // not even one: the newest alone is kept
      {{0, one * 100}, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "steps " << c.bounds.steps << ", bytes " << c.bounds.bytes
                                      << ", shown " << c.shown);
    SnapshotHistory history(c.bounds);
    for (int i = 0; i < c.shown; ++i) show(history, "step " + std::to_string(100 + i));
    EXPECT_EQ(history.steps_left(), c.steps_left);
    EXPECT_LE(history.bytes_held(), std::max(c.bounds.bytes, one + 64));
    // What is left goes back to the oldest step kept, and no further.
    for (std::size_t i = 0; i < c.steps_left; ++i) ASSERT_TRUE(take_back(history));
    EXPECT_EQ(game.hero().name,
              "step " + std::to_string(100 + c.shown - 1 - static_cast<int>(c.steps_left)));
    EXPECT_FALSE(take_back(history));
  }
}

// The screens of seed 1's game with the undo history, every room screen's game kept as the
// saved record it is when the room screen is shown.
struct RecordedRoomScreens final : PlayObserver {
  void room_shown(const Game& game) override {
    if (!game.state.active_fight) records.push_back(saved(game));
  }
  void game_loaded(const Game&) override {}
  void game_completed() override {}
  std::vector<std::string> records;
};

TEST(UndoInPlay, EachUndoBringsBackTheRoomScreenBeforeByteForByteForSixtyFourScreens) {
  const std::vector<std::string> moves = seed_one_moves();
  ScriptedConsole console(std::vector<std::string>(moves.begin(), moves.begin() + 550));
  SeededRandom random(1);
  Game game(console, random, build_world());
  SnapshotHistory history;
  RecordedRoomScreens recorded;
  game.undo = &history;
  game.observer = &recorded;
  run(game);
  run(game, next::Room{game.room().code});  // wherever the moves ran out, to its room screen
  ASSERT_EQ(game.state.active_fight, nullptr);
  // The room screens that changed the game, each after the last.
  std::vector<std::string> steps;
  for (const std::string& record : recorded.records) {
    if (steps.empty() || steps.back() != record) steps.push_back(record);
  }
  ASSERT_GE(steps.size(), 66U);

  recorded.records.clear();
  for (int i = 0; i < 64; ++i) console.feed("undo");
  for (const char* typed : {"undo", "UNDO"}) console.feed(typed);
  console.forget_screens();
  run(game, next::Room{game.room().code});
  // The room screen where the undos are typed, then the one after each.
  ASSERT_EQ(recorded.records.size(), 67U);
  for (std::size_t back = 0; back <= 64; ++back) {
    SCOPED_TRACE(back);
    EXPECT_EQ(recorded.records[back], steps[steps.size() - 1 - back]);
    if (back == 0) continue;
    const std::string more = back == 64 ? "nothing more" : std::to_string(64 - back) + " more";
    EXPECT_THAT(console.screens()[1 + back],
                ::testing::StartsWith("Undone: back one room screen (" + more + " to undo).\n\n+"));
  }
  for (std::size_t again = 65; again <= 66; ++again) {
    EXPECT_EQ(recorded.records[again], steps[steps.size() - 65]);
    EXPECT_THAT(console.screens()[1 + again],
                ::testing::StartsWith("There is nothing to undo.\n\n+"));
  }
}

}  // namespace
}  // namespace cellbound::testing
