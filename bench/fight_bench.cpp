// Flees from the Armory's statue and engages it again, over and over: every flight leaves a
// fight record behind that the next fight replaces, so memory must stay flat.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "content/world_content.hpp"
#include "program/play.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace cellbound {
namespace {

// Explore north, the encounter's pause, yes, flee, the flight's pause: back on the room screen.
const std::vector<std::string> flee_and_engage = {"1", "", "y", "f", ""};

void BM_FleeAndEngage(benchmark::State& state) {
  const auto flights = static_cast<std::size_t>(state.range(0));
  long before_kb = 0;
  long after_kb = 0;
  for (auto _ : state) {
    CyclingConsole console(flee_and_engage, flee_and_engage.size() * flights / 10);
    testing::SteadyRandom random;
    Game game(console, random, build_world());
    Area& armory = game.world->room(room::armory);
    game.state.active_room = &armory;
    game.visited.setDiscovery(armory);
    game.hero().hitpoints = 1'000'000'000;  // the statue's parting blows must not kill
    // A tenth of the flights warms the allocator up.
    run(game, next::Room{armory.code});
    before_kb = resident_kb();
    console.add_lines(flee_and_engage.size() * (flights - flights / 10));
    run(game, next::Room{armory.code});
    after_kb = resident_kb();
    if (game.world->fights.size() != 1) state.SkipWithError("fled fights were kept");
  }
  state.counters["flights/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * flights), benchmark::Counter::kIsRate);
  state.counters["rss_before_kb"] = static_cast<double>(before_kb);
  state.counters["rss_after_kb"] = static_cast<double>(after_kb);
}
BENCHMARK(BM_FleeAndEngage)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cellbound
