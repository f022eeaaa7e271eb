#pragma once

// Turns a saved game's bytes into JSON in time linear in their size. Keys are checked as they
// are read, before their values are built: an object holds only the keys the format gives it,
// each once, so no object can grow past a few hundred keys; lists hold at most as many entries
// as the format allows, and nesting stops at max_save_nesting.

#include <string>
#include <string_view>
#include <variant>

#include "saves/json/json_reading.hpp"

namespace cellbound::saves {

// Why the bytes are no saved game's JSON, in one line.
struct ParseFailure {
  std::string reason;
};

std::variant<InJson, ParseFailure> parse_save(std::string_view data);

}  // namespace cellbound::saves
