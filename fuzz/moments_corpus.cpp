// Writes the seeds of the moments fuzz target: real games, played from the whole-game move files
// with chance from a few seeds, saved at many of their screens. Each seed is the game saved at
// that moment, a NUL byte, and the lines the player typed next.
//
//   cellbound_moments_corpus OUTPUT_FOLDER MOVES_FILE...
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"
#include "program/play.hpp"
#include "saves/save_folder.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

#include "lines_console.hpp"
#include "moments.hpp"

namespace fs = std::filesystem;

namespace {

std::string contents_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cellbound_moments_corpus: cannot read " << path << '\n';
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The typed lines of a moves file: its lines that start with '#' are comments.
std::vector<std::string> moves_of(const fs::path& path) {
  std::vector<std::string> moves;
  std::istringstream in(contents_of(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('#')) moves.push_back(line);
  }
  return moves;
}

// A moment worth a seed: the room screen, the fight and the screens a player spends most time on.
bool worth_a_seed(const cellbound::Next& next) {
  return std::holds_alternative<cellbound::next::Room>(next) ||
         std::holds_alternative<cellbound::next::Explore>(next) ||
         std::holds_alternative<cellbound::next::Fight>(next) ||
         std::holds_alternative<cellbound::next::Inventory>(next);
}

// Plays the moves with chance from `seed`, writing a seed every `every` moments; returns how many
// it wrote.
int write_seeds(const std::vector<std::string>& moves, unsigned seed, int every,
                const fs::path& output, const std::string& name) {
  std::string typed;
  for (const std::string& move : moves) typed += move + '\n';
  cellbound::fuzzing::LinesConsole console(typed, moves.size());
  cellbound::SeededRandom random(seed);
  cellbound::Game game(console, random, cellbound::build_world());
  cellbound::Next next = cellbound::next::NamePrompt{};
  int screens = 0;
  int written = 0;
  try {
    while (!std::holds_alternative<cellbound::next::Exit>(next)) {
      if (worth_a_seed(next) && game.hero().alive() && screens++ % every == 0) {
        std::ostringstream file;
        cellbound::write_save(game, file);
        const std::size_t done = moves.size() - console.lines_left();
        std::string lines;
        for (std::size_t at = done;
             at < moves.size() && at < done + cellbound::fuzzing::moments::most_moves; ++at) {
          lines += moves[at] + '\n';
        }
        std::ofstream out(output / (name + "_" + std::to_string(written++) + ".seed"),
                          std::ios::binary);
        out << file.str() << '\0' << lines;
      }
      next = cellbound::step(game, next);
    }
  } catch (const cellbound::EndOfInput&) {
    // The moves ran out: the game ends here.
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: cellbound_moments_corpus OUTPUT_FOLDER MOVES_FILE...\n";
    return 2;
  }
  const fs::path output = fs::absolute(argv[1]);
  fs::create_directories(output);
  std::vector<fs::path> files;
  for (int arg = 2; arg < argc; ++arg) files.push_back(fs::absolute(argv[arg]));
  // The save and load screens work on "Saved games" where the game runs: a folder of its own.
  std::string folder =
      fs::absolute(fs::temp_directory_path() / "cellbound-moments-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return 1;
  fs::current_path(folder);
  int written = 0;
  for (const fs::path& file : files) {
    const std::vector<std::string> moves = moves_of(file);
    for (unsigned seed = 1; seed <= 3; ++seed) {
      fs::remove_all(fs::path(folder) / cellbound::saves_folder_name);
      written += write_seeds(moves, seed, 6, output,
                             file.stem().string() + "_seed" + std::to_string(seed));
    }
  }
  fs::current_path(output);
  fs::remove_all(folder);
  std::cout << written << " saved moments in " << output.string() << '\n';
  return 0;
}
