#pragma once

#include <functional>
#include <string>
#include <vector>

#include "saves/save_record.hpp"
#include "support/mid_game.hpp"
#include "support/save_json.hpp"
#include "world/game.hpp"

namespace cellbound::testing {

// The most experience that beating the statue, the one being dead in make_mid_game, can give.
Number statue_gain();

// The saved record of a game, as the save screen writes it.
std::string saved(const Game& game);

// Reads a record that must load; fails the test otherwise.
LoadedGame must_load(const std::string& record);

struct Session;
// Makes a loaded game the game in play, as the load screen does (its notice's pause included).
void adopt(Session& session, LoadedGame loaded);

// A reason for a refused file: one line of at most a few hundred characters that a terminal
// shows as it stands.
void expect_shown_safely(const std::string& reason);

// A saved game made from a good one, and a part of the reason it is refused with.
struct CraftedFile {
  std::string name;
  std::function<std::string(const std::string& good)> make;
  std::string reason;
};
// Each file made from the good one is refused with its reason, shown safely.
void expect_refused(const std::vector<CraftedFile>& files, const std::string& good);

// Plays a round of screens on a loaded game made from make_mid_game's: the room, the status
// sheet, look around, the map, the inventory, the well water drunk, the fight in progress fought
// to its end; then the world must be whole, and the game must save, load and save the same again.
// Returns whether the hero lived to save it.
bool expect_plays_on(const std::string& file);

// Compares two games object by object and field by field, and checks that sharing is kept:
// wherever the first game refers to one object, the second refers to one object too.
void expect_same_game(const Game& expected, const Game& actual);

}  // namespace cellbound::testing
