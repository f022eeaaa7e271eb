// Saves and loads a game well under way: the record written to memory and read back into a
// new world, as the save and load screens do with a file; and undo's history, which does the
// same in memory at every room screen.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "content/world_content.hpp"
#include "saves/save_record.hpp"
#include "saves/undo_snapshots.hpp"
#include "support/mid_game.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace cellbound {
namespace {

struct MidGame {
  MidGame() : game(console, random, build_world()) { testing::make_mid_game(game); }
  testing::ScriptedConsole console;
  testing::SteadyRandom random;
  Game game;
};

void BM_SaveMidGame(benchmark::State& state) {
  MidGame mid;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    write_save(mid.game, out);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveMidGame)->Unit(benchmark::kMicrosecond);

void BM_LoadMidGame(benchmark::State& state) {
  MidGame mid;
  std::ostringstream out;
  write_save(mid.game, out);
  const std::string record = out.str();
  for (auto _ : state) {
    std::istringstream in(record);
    auto loaded = read_save(in);
    if (!std::holds_alternative<LoadedGame>(loaded)) state.SkipWithError("the record did not load");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_LoadMidGame)->Unit(benchmark::kMicrosecond);

// The game well under way at its room screens outside the fight, with undo's history: each
// room screen changes the game (the hero's name), so that each is a step of its own.
struct RoomScreensWithUndo {
  RoomScreensWithUndo() { mid.game.state.active_fight = nullptr; }
  void show_changed_room_screen() {
    mid.game.hero().name = "Ann " + std::to_string(++step);
    history.room_shown(mid.game);
  }
  MidGame mid;
  SnapshotHistory history;
  std::int64_t step = 0;
};

// A room screen that changed the game: its snapshot taken, the oldest dropped once 64 are kept.
void BM_UndoSnapshotAtARoomScreen(benchmark::State& state) {
  RoomScreensWithUndo screens;
  for (auto _ : state) screens.show_changed_room_screen();
  state.counters["bytes_held"] = static_cast<double>(screens.history.bytes_held());
}
BENCHMARK(BM_UndoSnapshotAtARoomScreen)->Unit(benchmark::kMicrosecond);

// One undo: the game before taken back into a new world, and its room screen shown again.
void BM_UndoOneStep(benchmark::State& state) {
  RoomScreensWithUndo screens;
  for (auto _ : state) {
    if (screens.history.steps_left() == 0) {
      state.PauseTiming();
      for (int i = 0; i < 65; ++i) screens.show_changed_room_screen();
      state.ResumeTiming();
    }
    screens.history.take_back(screens.mid.game);
    screens.history.room_shown(screens.mid.game);
  }
}
BENCHMARK(BM_UndoOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cellbound
