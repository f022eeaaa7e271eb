#pragma once

// The saved record: the whole game in play written as JSON, and read back into a new world.
//
//   {"format": "cellbound-save", "version": 1,
//    "objects": [{"id": 0, "type": "Area", ...}, ...],
//    "named": {"well_water": 41},
//    "record": {"active_room": 1, "active_part": "South", ... 173 entries ...}}
//
// Every room, door, container, decoration, the levers, every being, item and fight is written
// once in "objects" under an id; every place that refers to one holds its id. Whole numbers
// and reals keep their kind (45 against 45.0). Texts are UTF-8 without control characters
// (json/saved_text.hpp); the reader also takes a text as {"hex": "..."}, its bytes in
// hexadecimal, under the same rules.
//
// This folder is the face the rest of the game uses: this record, its limits (save_limits.hpp),
// the folder of saved games (save_folder.*) and the snapshots undo takes (undo_snapshots.*).
// Its wings implement it, each including only the face and the wings before it:
// - json/: the readers of JSON values (json_reading.*), the writer of JSON values
//   (json_writing.*), the parser (save_parser.*), why a file is refused (save_refusal.*), what a
//   text may hold (saved_text.*), the entry table (save_entries.*) and the objects by id
//   (save_objects.*);
// - checks/: the record against its world (save_checks.*), the numbers play can produce
//   (domain_checks.*), the room to grow (save_growth.*, written_size.hpp);
// - record/: the reader (save_reader.*) and the writer (save_writer.*).

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "saves/save_limits.hpp"
#include "world/game.hpp"

namespace cellbound {

inline constexpr std::string_view save_format = "cellbound-save";
inline constexpr std::int64_t save_version = 1;

// The game in play cannot be written as a saved game (a text longer than a saved game holds).
struct SaveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The 173 entry names of the record, in the order they are written.
const std::vector<std::string>& record_entry_names();

// How write_save writes. Tests use the hook to see what a write does with bytes that would not
// load.
struct SaveOptions {
  // Changes the bytes after they are encoded and before the loader checks them.
  std::function<void(std::string& bytes)> change_bytes;
};

// Writes the game in play. Throws SaveError, before anything is written, when the game holds
// something a saved game cannot, or when the loader, run over the very bytes to be written,
// would refuse them: a save never replaces a game that loads with one that does not.
void write_save(const Game& game, std::ostream& out, const SaveOptions& options = {});

// A game read back from a saved game: a complete world and the state that points into it.
struct LoadedGame {
  std::unique_ptr<World> world;
  WorldInfo state;
  VisitedFlags visited;
};

// A game read back becomes the game in play, as a load, undo and a kept game taken up all do:
// the world is swapped whole, so that nothing of the game before stays in play.
inline void put_in_play(Game& game, LoadedGame loaded) {
  game.world = std::move(loaded.world);
  game.state = std::move(loaded.state);
  game.visited = loaded.visited;
}

// Why a file could not be loaded, in one line.
struct LoadFailure {
  std::string reason;
};

// Reads a saved game. Everything is decoded and checked before the result is complete; any
// fault gives a LoadFailure naming the entry and what is wrong with it.
std::variant<LoadedGame, LoadFailure> read_save(std::istream& in);

}  // namespace cellbound
