// Whole sessions around a saved game: save, play on, load, and play on in the loaded world.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/arena.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/saved_games.hpp"
#include "support/working_directory.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Saved in the middle of a fight, loaded after the fight was won, and fought to its end again:
// nothing may still point into the world from before the load (run under AddressSanitizer).
TEST(SaveSessionTest, AGameSavedInAFightLoadsInThatFightAndPlaysOn) {
  TemporaryFolder folder;
  const SaveFolder saves(folder.path / "Saved games");
  // A second statue, as the world makes it but empty-handed, against a hero with the baton.
  Arena arena(6, 0, 11, 75);
  arena.enemy.name = "Unknown Guard";
  arena.enemy.weight = 120;
  Game& game = arena.game;
  take_out(game, find_item(game, "Wooden baton"));
  give(game, "Wooden baton", RHand);
  ScriptedConsole& console = arena.session.console;
  // The statue strikes first (initiative 1.1 against 1.0): one turn, and it has 30 left.
  arena.play({"", "y", "h", "", ""}, plain_blows(2));
  ASSERT_NE(game.state.active_fight, nullptr);
  const Number brute_hp = arena.enemy.hitpoints;

  for (const std::string line : {"in the fight", ""}) console.feed(line);
  save_screen(game, saves);
  // Win the fight in the world in play.
  arena.play_from(next::Fight{},
                  {"h", "", "", "h", "", "", "", "", "", "", "1", "1", "2", "3", "3"},
                  plain_blows(4));
  ASSERT_EQ(arena.enemy.status, Life::Dead);
  ASSERT_EQ(game.state.active_fight, nullptr);

  // Load, back to the room screen, to the fight by way of the inventory, and win it again.
  for (const std::string line : {"in the fight", ""}) console.feed(line);
  console.forget_screens();
  ASSERT_TRUE(std::holds_alternative<next::Options>(load_screen(game, saves)));
  FightInstance* fight = game.state.active_fight;
  ASSERT_NE(fight, nullptr);
  Creature& brute = *fight->fighters[0];
  EXPECT_EQ(brute.status, Life::Alive);
  EXPECT_EQ(brute.hitpoints, brute_hp);
  EXPECT_EQ(fight->fighters[1], &game.hero());
  EXPECT_EQ(as_being(game.world->room(room::armory).events[Side::West][0]), &brute);

  arena.play_from(
      next::Options{},
      {"1", "i", "F", "h", "", "", "h", "", "", "", "", "", "", "1", "1", "2", "3", "3"},
      plain_blows(4));
  EXPECT_THAT(arena.screens(), Contains("Unknown Guard died. Ann is victorious!\n>\n"));
  EXPECT_EQ(brute.status, Life::Dead);
  EXPECT_EQ(game.state.active_fight, nullptr);
  EXPECT_EQ(game.state.fights_count, 1);
  EXPECT_EQ(game.state.fights_dict.at(0)->winner, "Ann");
  EXPECT_EQ(game.state.fights_dict.at(0), fight);
}

// The carried key of a loaded game opens the loaded door, and the game plays to its ending.
TEST(SaveSessionTest, AfterALoadTheCarriedKeyOpensItsDoorToTheEnding) {
  TemporaryFolder folder;
  const SaveFolder saves(folder.path / "Saved games");
  Session session;
  Game& game = session.game;
  game.hero().name = "Ann";
  take_out(game, find_item(game, "Gold key"));  // from Siegfried's lockbox
  give(game, "Gold key", Carry1);
  game.visited.setDiscovery(game.world->room(room::cell));
  for (const std::string line : {"key", ""}) session.console.feed(line);
  save_screen(game, saves);

  Session other;
  for (const std::string line : {"key", ""}) other.console.feed(line);
  load_screen(other.game, saves);
  Door& last_door = door_of(other.game, 16);
  EXPECT_EQ(item_in(other.game.hero().inventory[Carry1]), last_door.key);
  other.console.forget_screens();
  other.play({"1", "4", "1", "", ""}, next::Options{});
  EXPECT_EQ(last_door.locked, YesNo::No);
  EXPECT_THAT(other.screens(), Contains("You used the Gold key to open the door.\n>\n"));
  EXPECT_THAT(other.screens(), Contains(HasSubstr("the stone door swings open")));
}

}  // namespace
}  // namespace cellbound::testing
