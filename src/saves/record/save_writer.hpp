#pragma once

// The writer's measure of a game and its bytes without the checks, for the reader's check that
// a loaded game can be saved again however it plays on, and for the fuzz targets.

#include <string>

#include "saves/checks/written_size.hpp"

namespace cellbound::saves {

// Throws SaveError where write_save would.
WrittenSize measure_save(const GameView& game);

// The bytes write_save writes, without its checks (the fuzz target of loaded games compares
// them). Throws SaveError where write_save would before it checks.
std::string encode_save(const GameView& game);

}  // namespace cellbound::saves
