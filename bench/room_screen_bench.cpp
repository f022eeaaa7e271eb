// Runs the game's screen loop for a long session and reports screens per second and whether
// memory stays flat as the session grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.hpp"
#include "content/world_content.hpp"
#include "program/play.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace cellbound {
namespace {

// Room-screen commands that each come back to the room screen: look around, the room text,
// the status sheet and a refused command, each answered by its pause.
const std::vector<std::string> commands = {"l", "", "r", "", "s", "", "0", ""};

void run_session(benchmark::State& state, std::size_t lines) {
  std::size_t screens = 0;
  long growth_kb = 0;
  for (auto _ : state) {
    // A tenth of the session warms the allocator up; the rest must not grow memory.
    CyclingConsole console(commands, lines / 10);
    testing::SteadyRandom random;
    Game game(console, random, build_world());
    game.visited.setDiscovery(game.world->room(room::cell));
    run(game, next::Room{game.room().code});
    const long before = resident_kb();
    console.add_lines(lines - lines / 10);
    run(game, next::Room{game.room().code});
    growth_kb = resident_kb() - before;
    screens += console.screens();
  }
  state.counters["screens/s"] =
      benchmark::Counter(static_cast<double>(screens), benchmark::Counter::kIsRate);
  state.counters["commands/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * lines / 2), benchmark::Counter::kIsRate);
  state.counters["rss_growth_kb"] = static_cast<double>(growth_kb);
}

// One million room-screen commands (two input lines each).
void BM_MillionRoomCommands(benchmark::State& state) { run_session(state, 2'000'000); }
BENCHMARK(BM_MillionRoomCommands)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same loop ten times shorter: memory growth should not differ.
void BM_HundredThousandRoomCommands(benchmark::State& state) { run_session(state, 200'000); }
BENCHMARK(BM_HundredThousandRoomCommands)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cellbound

BENCHMARK_MAIN();
