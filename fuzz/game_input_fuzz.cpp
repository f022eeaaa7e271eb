// Feeds arbitrary bytes to the game as typed lines, and then as a recording to replay: no input
// may crash it or leave the world inconsistent. The typed lines are told as for a screen reader,
// which changes nothing of the game and puts every screen, typed names included, through that
// rendering too. Typed input reaches the save and load screens too: they work on the folder
// "Saved games" in a working directory of the fuzzer's own, emptied before every play so that
// each input plays the same way however often it runs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "console/recording.hpp"
#include "console/replay_console.hpp"
#include "console/screen_reader_console.hpp"
#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "core/random.hpp"
#include "core/utf8.hpp"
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

namespace {

// The bytes as a recording, read by the reader that --replay uses: it either says what is wrong
// or gives whole lines of text, as many as it counted, up to the end it found; a recording it
// takes is replayed with its seed until its lines run out.
void replay_as_recording(std::string_view bytes) {
  const auto checked = cellbound::check_recording(cellbound::source_of(bytes));
  const auto* summary = std::get_if<cellbound::RecordingSummary>(&checked);
  if (!summary) return;
  if (summary->end > bytes.size() || summary->end == 0 || bytes[summary->end - 1] != '\n' ||
      summary->cut_last_line != (summary->end != bytes.size())) {
    std::abort();
  }
  cellbound::RecordedLines counted(cellbound::source_of(bytes), summary->end);
  std::uint64_t lines = 0;
  while (const auto line = counted.next()) {
    if (line->size() > cellbound::Console::max_line_bytes + 1 || !cellbound::is_utf8(*line)) {
      std::abort();
    }
    ++lines;
  }
  if (lines != summary->lines) std::abort();

  std::filesystem::remove_all(cellbound::saves_folder_name);
  cellbound::fuzzing::LinesConsole keyboard("", 0);
  std::ostringstream notices;
  cellbound::ReplayConsole replay(
      keyboard, cellbound::RecordedLines(cellbound::source_of(bytes), summary->end), false,
      notices);
  cellbound::SeededRandom random(summary->seed);
  cellbound::Game game(replay, random, cellbound::build_world());
  cellbound::run(game);
  if (!cellbound::testing::broken_invariants(game).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::filesystem::remove_all(cellbound::saves_folder_name);
  cellbound::fuzzing::LinesConsole lines(bytes, 5000);
  cellbound::ScreenReaderConsole console(lines, false);
  cellbound::testing::SteadyRandom random;
  cellbound::Game game(console, random, cellbound::build_world());
  cellbound::run(game);
  if (!cellbound::testing::broken_invariants(game).empty()) std::abort();
  replay_as_recording(bytes);
  return 0;
}
