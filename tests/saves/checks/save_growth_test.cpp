// The room a loaded game keeps to grow: play never takes more than it, so a game saved after a
// load always loads again.
#include "saves/checks/save_growth.hpp"

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/world_content.hpp"
#include "program/play.hpp"
#include "saves/record/save_writer.hpp"
#include "saves/save_limits.hpp"
#include "support/lines.hpp"
#include "support/saved_games.hpp"
#include "support/scripted_console.hpp"
#include "support/session.hpp"
#include "support/test_files.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {
namespace {

// The most that the game could come to take, written, as it plays on from here.
std::size_t widest(const Game& game) {
  const saves::GameView view{*game.world, game.state, game.visited};
  const saves::WrittenSize size = saves::measure_save(view);
  return size.bytes + size.slack + saves::growth_bytes(view);
}

// Where the well's water stands: it is put back at the well whenever none is left there, and
// each draught a player carries off and keeps adds to the world.
std::size_t water_places(const Game& game) {
  Item* water = game.world->well_water;
  std::size_t places = 0;
  for (const auto& room : game.world->rooms) {
    for (const SideList& list : room->events.lists) {
      places += static_cast<std::size_t>(std::count(list.begin(), list.end(), Entry(water)));
    }
  }
  for (const SlotContent& slot : game.hero().inventory.slots) places += item_in(slot) == water;
  return places;
}

// The whole game with chance from seed 1: every fight, both shrines, every room, the levels
// and the ending, and well water fetched between fights.
TEST(SaveGrowthTest, AWholeGameNeverOutgrowsTheRoomItHadAtAnyStep) {
  ScriptedConsole console(seed_one_moves());
  SeededRandom random(1);
  Game game(console, random, build_world());
  Next next = step(game, next::NamePrompt{});
  std::size_t room = widest(game);
  std::size_t water = water_places(game);
  int steps = 1;
  while (!std::holds_alternative<next::Exit>(next) && console.lines_left() > 0) {
    next = step(game, next);
    ++steps;
    SCOPED_TRACE(fmt::format("step {}", steps));
    EXPECT_LE(saved(game).size(), room);
    const std::size_t now = widest(game);
    const std::size_t water_now = water_places(game);
    // Only water put back at the well adds to what the world holds, one draught at a time.
    const std::size_t added = water_now > water ? (water_now - water) * 10 : 0;
    EXPECT_LE(now, room + added);
    room = now;
    water = water_now;
  }
  EXPECT_GE(game.state.fights_count, 7);
  EXPECT_THAT(game.state.spent_shrines, ::testing::SizeIs(2));
  EXPECT_THAT(console.screens(),
              ::testing::Contains("You have completed the game. Congratulations!\n>\n"));
}

// The well's water is put back whenever the hero finds none at the well, so play alone can
// outgrow a saved game: a game that would not load again is not written, and says why.
TEST(SaveGrowthTest, AGameThatWouldNotLoadAgainIsNotWritten) {
  Session session;
  Game& game = session.game;
  SideList& hallway = side_of(game, room::hallway, Side::West);
  for (int draught = 0; draught < 1000; ++draught) hallway.emplace_back(game.world->well_water);
  std::ostringstream out;
  try {
    write_save(game, out);
    ADD_FAILURE() << "written";
  } catch (const SaveError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("items could not all be put down at one side"));
  }
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace cellbound::testing
