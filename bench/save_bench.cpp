// Saves and loads a game well under way: the record written to memory and read back into a
// new world, as the save and load screens do with a file.
#include <sstream>

#include <benchmark/benchmark.h>

#include "content/world_content.hpp"
#include "saves/mid_game.hpp"
#include "saves/save_record.hpp"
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

}  // namespace
}  // namespace cellbound
