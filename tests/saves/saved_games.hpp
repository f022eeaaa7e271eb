#pragma once

#include <string>

#include "saves/mid_game.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound::testing {

// The saved record of a game, as the save screen writes it.
std::string saved(const Game& game);

// Reads a record that must load; fails the test otherwise.
LoadedGame must_load(const std::string& record);

// A reason for a refused file: one line of at most a few hundred characters that a terminal
// shows as it stands.
void expect_shown_safely(const std::string& reason);

// Compares two games object by object and field by field, and checks that sharing is kept:
// wherever the first game refers to one object, the second refers to one object too.
void expect_same_game(const Game& expected, const Game& actual);

}  // namespace cellbound::testing
