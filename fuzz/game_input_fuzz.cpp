// Feeds arbitrary bytes to the game as typed lines: no input may crash it or leave the world
// inconsistent. The game is told as for a screen reader, which changes nothing of the game and
// puts every screen, typed names included, through that rendering too. Typed input reaches the
// save and load screens too: they work on the folder "Saved games" in a working directory of the
// fuzzer's own, emptied before every input so that each input plays the same way however often
// it runs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/screen_reader_console.hpp"
#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "program/play.hpp"
#include "saves/save_folder.hpp"
#include "support/scripted_console.hpp"
#include "support/world_checks.hpp"
#include "world/game.hpp"

#include "lines_console.hpp"

namespace {

std::filesystem::path& working_folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "cellbound-input-fuzz-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  working_folder() = folder;
  std::filesystem::current_path(folder);
  // libFuzzer may end the process without running exit handlers: `make fuzz` keeps the folder
  // inside build-fuzz/ (TMPDIR), and this removes it where the process does end normally.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(working_folder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(cellbound::saves_folder_name);
  cellbound::fuzzing::LinesConsole lines(
      std::string_view(reinterpret_cast<const char*>(data), size), 5000);
  cellbound::ScreenReaderConsole console(lines, false);
  cellbound::testing::SteadyRandom random;
  cellbound::Game game(console, random, cellbound::build_world());
  cellbound::run(game);
  if (!cellbound::testing::broken_invariants(game).empty()) std::abort();
  return 0;
}
