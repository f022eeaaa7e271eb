// Long sessions of random typing: whatever the player types, no fault escapes the screen loop
// and the world stays consistent, through fights, saves and loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/world_content.hpp"
#include "program/play.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"
#include "support/working_directory.hpp"
#include "support/world_checks.hpp"
#include "world/entry.hpp"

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

std::vector<std::string> random_lines(std::mt19937& engine, std::size_t count) {
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) lines.push_back(vocabulary[pick(engine)]);
  return lines;
}

// A game of random typing. Nobody can script the draws of the fights it runs into, so every draw
// is the same, as many as the game takes.
struct RandomPlay {
  explicit RandomPlay(std::vector<std::string> lines = {})
      : console(std::move(lines)), game(console, random, build_world()) {}
  void run(Next from = next::NamePrompt{}) { cellbound::run(game, std::move(from)); }

  testing::ScriptedConsole console;
  testing::SteadyRandom random;
  Game game;
};

// Random typing reaches the options screen and saves and loads there: every session plays in a
// working directory of its own, so its "Saved games" folder is gone afterwards.
struct RandomInputTest : ::testing::Test {
  testing::WorkingDirectory directory;
};

// What a hero who has come far carries: every key, a healing potion, a sword, a breastplate
// and boots, each taken from where the world keeps it.
void kit_out(Game& game) {
  const std::pair<std::string_view, int> kit[] = {
      {"Gate key", Carry1},       {"Small key", Carry2},
      {"Gold key", Carry3},       {"Small healing potion", Carry4},
      {"Damascus Katana", RHand}, {"Rusty breastplate", Torso},
      {"Leather boots", Feet}};
  for (const auto& [name, slot] : kit) {
    Item& item = testing::find_item(game, name);
    testing::take_out(game, item);
    game.hero().inventory[slot] = &item;
  }
}

std::string file_contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the game picks up again after the typing of a stretch ran out: the fight in progress,
// or the room screen.
Next resume_point(Game& game) {
  if (game.state.active_fight) return next::Fight{};
  return next::Room{game.room().code};
}

// One random session played in stretches of random typing. Between two stretches, where the
// player could reach the options screen (no fight in progress), the player saves under one of
// a few names, loads one of the saved games, or tries to load a damaged one. Every save must
// write the game in play, every load must give back exactly the game that was saved, a refused
// file must leave the game in play as it was, and the world must be consistent after each.
class SavingSession {
 public:
  SavingSession(unsigned seed, const std::filesystem::path& folder)
      : engine_(seed), folder_(folder) {}

  RandomPlay session;
  std::set<int> fought_in;  // the codes of the rooms where a fight began

  void play(Next from, int stretches, const std::string& label) {
    Game& game = session.game;
    Next next = std::move(from);
    std::uniform_int_distribution<std::size_t> length(50, 400);
    for (int stretch = 0; stretch < stretches; ++stretch) {
      for (std::string& line : random_lines(engine_, length(engine_))) {
        session.console.feed(std::move(line));
      }
      session.run(std::move(next));
      for (const auto& [number, fight] : game.state.fights_dict) {
        if (fight->room) fought_in.insert(static_cast<int>(fight->room->code));
      }
      ASSERT_THAT(testing::broken_invariants(game), IsEmpty()) << label << ", stretch " << stretch;
      // Lines left over: the game ended (the hero quit or died).
      if (session.console.lines_left() > 0) return;
      next = resume_point(game);
      if (game.state.active_fight) continue;
      switch (std::uniform_int_distribution<int>(0, 3)(engine_)) {
        case 0:
          next = save(label);
          break;
        case 1:
          next = load(label);
          break;
        case 2:
          next = load_damaged(label);
          break;
        default:
          break;
      }
      ASSERT_THAT(testing::broken_invariants(game), IsEmpty()) << label << ", stretch " << stretch;
    }
  }

 private:
  Next save(const std::string& label) {
    static const std::vector<std::string> names = {"first", "second", "third"};
    const std::string name = names[engine_() % names.size()];
    const auto path = folder_ / (name + ".sav");
    session.console.feed(name);
    if (std::filesystem::exists(path)) session.console.feed("y");  // overwrite it
    session.console.feed("");
    Next next = save_screen(session.game, SaveFolder(folder_));
    EXPECT_TRUE(std::holds_alternative<next::Options>(next)) << label << ": saving " << name;
    EXPECT_EQ(file_contents(path), testing::saved(session.game)) << label << ": saving " << name;
    return next;
  }

  std::vector<std::string> saved_names() const {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder_)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().extension() == ".sav") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  Next load(const std::string& label) {
    const std::vector<std::string> names = saved_names();
    if (names.empty()) return next::Room{session.game.room().code};
    const std::string name = names[engine_() % names.size()];
    const std::string record = file_contents(folder_ / (name + ".sav"));
    session.console.feed(name);
    session.console.feed("");
    Next next = load_screen(session.game, SaveFolder(folder_));
    EXPECT_TRUE(std::holds_alternative<next::Options>(next))
        << label << ": loading " << name << ": " << session.console.last_screen();
    EXPECT_EQ(testing::saved(session.game), record) << label << ": loading " << name;
    EXPECT_THAT(testing::broken_invariants(session.game), IsEmpty())
        << label << ": loading " << name;
    return next;
  }

  // A saved game cut short, as a full disk might leave it: refused, the game stays as it was.
  Next load_damaged(const std::string& label) {
    const std::vector<std::string> names = saved_names();
    if (names.empty()) return next::Room{session.game.room().code};
    const std::string record = file_contents(folder_ / (names.front() + ".sav"));
    std::ofstream(folder_ / "damaged.sav", std::ios::binary)
        << record.substr(0, engine_() % record.size());
    const std::string before = testing::saved(session.game);
    const World* world = session.game.world.get();
    session.console.feed("damaged");
    session.console.feed("");   // the pause after the reason
    session.console.feed("b");  // back to the options
    Next next = load_screen(session.game, SaveFolder(folder_));
    EXPECT_TRUE(std::holds_alternative<next::Load>(next)) << label << ": loading a damaged file";
    EXPECT_EQ(session.game.world.get(), world) << label;
    EXPECT_EQ(testing::saved(session.game), before) << label << ": loading a damaged file";
    std::filesystem::remove(folder_ / "damaged.sav");
    return next;
  }

  std::mt19937 engine_;
  std::filesystem::path folder_;
};

TEST_F(RandomInputTest, ManySessionsOfRandomTypingEndCleanlyWithAConsistentWorld) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 engine(seed);
    RandomPlay session(random_lines(engine, 3000));
    session.run();
    EXPECT_THAT(testing::broken_invariants(session.game), IsEmpty()) << "seed " << seed;
  }
}

// The hero starts in every room in turn, wielding the stone (taken from the Cell's floor).
TEST_F(RandomInputTest, RandomTypingFromEveryRoomKeepsTheWorldConsistent) {
  for (int code = room::cell; code <= room::siegfrieds_quarters; ++code) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      std::mt19937 engine(seed * 100 + static_cast<unsigned>(code));
      RandomPlay session(random_lines(engine, 2000));
      Game& game = session.game;
      Item& stone = testing::find_item(game, "Stone");
      testing::side_of(game, room::cell, Side::West).clear();
      game.hero().inventory[RHand] = &stone;
      Area& room = game.world->room(code);
      game.state.active_room = &room;
      game.state.active_part = all_sides[seed % 4];
      session.run(next::Room{room.code});
      EXPECT_THAT(testing::broken_invariants(game), IsEmpty())
          << "room " << code << ", seed " << seed;
    }
  }
}

// The hero, kitted out, starts in every room in turn: random typing reaches the fights there
// and saves and loads at random points, into the folder the options screen uses too. A game
// well under way with a fight in progress lies among the saved games from the start.
TEST_F(RandomInputTest, KittedOutInEveryRoomRandomPlayFightsSavesAndLoadsConsistently) {
  const std::filesystem::path folder = directory.path / "Saved games";
  std::filesystem::create_directory(folder);
  {
    testing::Session mid;
    testing::make_mid_game(mid.game);
    std::ofstream(folder / "mid game.sav", std::ios::binary) << testing::saved(mid.game);
  }
  std::set<int> fought_in;
  std::set<int> rooms_with_beings;
  for (int code = room::cell; code <= room::siegfrieds_quarters; ++code) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const std::string label = "room " + std::to_string(code) + ", seed " + std::to_string(seed);
      SavingSession playing(seed * 1000 + static_cast<unsigned>(code), folder);
      Game& game = playing.session.game;
      kit_out(game);
      Area& room = game.world->room(code);
      for (const SideList& list : room.events.lists) {
        for (const Entry& entry : list) {
          const auto* being = std::get_if<Creature*>(&entry);
          if (being && (*being)->status != Life::Dead) rooms_with_beings.insert(code);
        }
      }
      game.state.active_room = &room;
      game.state.active_part = all_sides[seed % 4];
      game.visited.setDiscovery(room);
      playing.play(next::Room{room.code}, 12, label);
      fought_in.insert(playing.fought_in.begin(), playing.fought_in.end());
    }
  }
  // The sessions met the beings of the world in a fight, room by room.
  for (const int code : rooms_with_beings) {
    EXPECT_TRUE(fought_in.contains(code)) << "no fight began in room " << code;
  }
}

TEST_F(RandomInputTest, TheInvariantCheckSeesADuplicatedItem) {
  testing::Session session;
  Item& stone = testing::give(session.game, "Stone", Carry1);
  EXPECT_THAT(testing::broken_invariants(session.game),
              ::testing::ElementsAre(stone.name + " stands in 2 places"));
}

}  // namespace
}  // namespace cellbound
