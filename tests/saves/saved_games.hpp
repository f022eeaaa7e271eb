#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "saves/mid_game.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound::testing {

// The saved record of a game, as the save screen writes it.
std::string saved(const Game& game);

// Reads a record that must load; fails the test otherwise.
LoadedGame must_load(const std::string& record);

struct Session;
// Makes a loaded game the game in play, as the load screen does (its notice's pause included).
void adopt(Session& session, LoadedGame loaded);

// A saved game as JSON, to be changed by a test.
using SaveJson = nlohmann::ordered_json;
// The object of a saved game with this id.
SaveJson& object_with_id(SaveJson& root, const SaveJson& id);
// A file made from a good one by a change to its JSON.
std::function<std::string(const std::string& good)> edit(std::function<void(SaveJson&)> change);

// A reason for a refused file: one line of at most a few hundred characters that a terminal
// shows as it stands.
void expect_shown_safely(const std::string& reason);

// Compares two games object by object and field by field, and checks that sharing is kept:
// wherever the first game refers to one object, the second refers to one object too.
void expect_same_game(const Game& expected, const Game& actual);

}  // namespace cellbound::testing
