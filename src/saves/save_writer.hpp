#pragma once

// The writer's measure of a game, for the reader's check that a loaded game can be saved again
// however it plays on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "saves/save_record.hpp"
#include "world/world.hpp"

namespace cellbound::saves {

// What the writer writes: a game in play, or one just read from a file.
struct GameView {
  const World& world;
  const WorldInfo& state;
  const VisitedFlags& visited;
};

struct WrittenSize {
  std::size_t bytes;  // the file as written now
  // How many bytes wider it could be written once play has changed its values: each number at
  // its widest, each reference at four digits, each state at its longer text, each slot as
  // "Empty" and each lever at "Right".
  std::size_t slack;
  std::size_t objects;  // in the file's list of objects
};

// Throws SaveError where write_save would.
WrittenSize measure_save(const GameView& game);

// The bytes write_save writes, without its checks (the fuzz target of loaded games compares
// them). Throws SaveError where write_save would before it checks.
std::string encode_save(const GameView& game);

// The game that a saved game's bytes hold, or why the loader refuses them (one line).
std::variant<LoadedGame, std::string> load_bytes(std::string_view data);

// Why the loader would refuse a saved game's bytes (one line), or nothing when they load.
std::optional<std::string> load_refusal(std::string_view data);

}  // namespace cellbound::saves
