// A game saved at a moment of a real game is loaded and played on for a few dozen typed lines:
// the world's invariants must hold after every screen, and after every screen the game in play
// must save, load and save the same again.
//
// An input is the saved game, a NUL byte and the typed lines (moments.hpp); the seeds are
// written by cellbound_moments_corpus from the whole-game move files. The mutator leaves the
// saved game as it is, a real one, and changes only what is typed: a line put in, taken out,
// swapped, changed as bytes, or replaced by a line a player typed in a whole game. Each input
// plays in a second or less, so that a minute tries a thousand of them or more.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"
#include "program/play.hpp"
#include "saves/save_folder.hpp"
#include "saves/save_record.hpp"
#include "screens/saves/save_screens.hpp"
#include "world/game.hpp"

#include "moments.hpp"
#include "played_checks.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace fs = std::filesystem;
namespace moments = cellbound::fuzzing::moments;

namespace {

fs::path& working_folder() {
  static fs::path folder;
  return folder;
}

// Every line typed in the whole games (CELLBOUND_WHOLE_GAME), once each, and the empty line.
std::vector<std::string>& typed_lines() {
  static std::vector<std::string> lines;
  return lines;
}

void learn_typed_lines() {
  std::set<std::string> lines = {""};
  for (const auto& entry : fs::directory_iterator(CELLBOUND_WHOLE_GAME)) {
    if (!entry.path().string().ends_with("moves.txt")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with('#') && line.size() <= moments::longest_move) lines.insert(line);
    }
  }
  typed_lines().assign(lines.begin(), lines.end());
}

struct Input {
  std::string saved;
  std::vector<std::string> moves;
};

Input split(std::string_view bytes) {
  Input input;
  const std::size_t nul = bytes.find('\0');
  input.saved = std::string(bytes.substr(0, nul));
  if (nul == std::string_view::npos) return input;
  std::string_view typed = bytes.substr(nul + 1);
  while (!typed.empty() && input.moves.size() < moments::most_moves) {
    const std::size_t end = std::min(typed.find('\n'), typed.size());
    input.moves.emplace_back(typed.substr(0, end));
    typed.remove_prefix(std::min(end + 1, typed.size()));
  }
  return input;
}

std::string joined(const Input& input) {
  std::string bytes = input.saved + '\0';
  for (const std::string& move : input.moves) bytes += move + '\n';
  return bytes;
}

const std::string& any_typed_line(std::minstd_rand& random) {
  const std::vector<std::string>& lines = typed_lines();
  return lines[random() % lines.size()];
}

void change(std::vector<std::string>& moves, std::minstd_rand& random) {
  const std::size_t at = moves.empty() ? 0 : random() % moves.size();
  switch (moves.empty() ? 0 : random() % 6) {
    case 0:  // a line a player typed, put in
      if (moves.size() < moments::most_moves) {
        moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(at), any_typed_line(random));
      }
      break;
    case 1:  // or in place of another
      moves[at] = any_typed_line(random);
      break;
    case 2:  // a line taken out
      moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    case 3:  // two lines swapped
      std::swap(moves[at], moves[random() % moves.size()]);
      break;
    case 4: {  // a line changed as bytes
      std::string& line = moves[at];
      const std::size_t used = line.size();
      line.resize(moments::longest_move);
      line.resize(
          LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(line.data()), used, line.size()));
      std::replace(line.begin(), line.end(), '\n', ' ');
      std::replace(line.begin(), line.end(), '\0', ' ');
      break;
    }
    default:  // the last lines dropped: a shorter game
      moves.resize(at);
      break;
  }
}

std::size_t put(const std::string& bytes, std::uint8_t* data, std::size_t max_size) {
  if (bytes.size() > max_size) return 0;
  std::memcpy(data, bytes.data(), bytes.size());
  return bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  learn_typed_lines();
  std::string folder =
      fs::absolute(fs::temp_directory_path() / "cellbound-moments-fuzz-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  working_folder() = folder;
  fs::current_path(folder);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(working_folder(), ignored);
  });
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand random(seed);
  Input input = split(std::string_view(reinterpret_cast<const char*>(data), size));
  for (unsigned int changes = 1 + random() % 4; changes > 0; --changes) {
    change(input.moves, random);
  }
  return put(joined(input), data, max_size);
}

// The saved game of one, the moves of both: the first lines of one and the last of the other.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2,
                                                 std::uint8_t* out, std::size_t max_out_size,
                                                 unsigned int seed) {
  std::minstd_rand random(seed);
  Input one = split(std::string_view(reinterpret_cast<const char*>(data1), size1));
  const Input two = split(std::string_view(reinterpret_cast<const char*>(data2), size2));
  one.moves.resize(one.moves.empty() ? 0 : random() % one.moves.size());
  const std::size_t from = two.moves.empty() ? 0 : random() % two.moves.size();
  for (std::size_t at = from; at < two.moves.size(); ++at) {
    if (one.moves.size() == moments::most_moves) break;
    one.moves.push_back(two.moves[at]);
  }
  return put(joined(one), out, max_out_size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = split(std::string_view(reinterpret_cast<const char*>(data), size));
  std::istringstream in(input.saved);
  auto result = cellbound::read_save(in);
  // libFuzzer's own changes may spoil the saved game: only real ones are played.
  if (std::holds_alternative<cellbound::LoadFailure>(result)) return 0;

  fs::remove_all(cellbound::saves_folder_name);
  std::string typed;
  for (const std::string& move : input.moves) typed += move + '\n';
  cellbound::fuzzing::LinesConsole console =
      cellbound::fuzzing::after_loading(typed, moments::most_moves);
  cellbound::SeededRandom random(size);
  cellbound::Game game(console, random, cellbound::build_world());
  cellbound::Next next =
      cellbound::play_loaded_game(game, std::get<cellbound::LoadedGame>(std::move(result)));
  // The last screen's save and reload is the check at the end: the loaded-game target tries
  // the save screen's way too, at a third of an input's time here.
  cellbound::fuzzing::play_checked(game, next, cellbound::fuzzing::AtTheEnd::Nothing);
  return 0;
}
