#pragma once

// The reader on bytes already in memory: for the writer, which loads what it is about to write,
// and for the fuzz targets.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "saves/save_record.hpp"

namespace cellbound::saves {

// The game that a saved game's bytes hold, or why the loader refuses them (one line).
std::variant<LoadedGame, std::string> load_bytes(std::string_view data);

// Why the loader would refuse a saved game's bytes (one line), or nothing when they load.
std::optional<std::string> load_refusal(std::string_view data);

}  // namespace cellbound::saves
