// Start-up to the first prompt, and a long scripted session with fights: screens per second,
// and resident memory after a warm-up and after a million screens (flat).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_support.hpp"
#include "content/world_content.hpp"
#include "program/play.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

extern char** environ;

namespace cellbound {
namespace {

// The real program started as a player starts it, until its first prompt ("Your name:") has
// come through its output; then its input closes and it ends.
void BM_StartUpToFirstPrompt(benchmark::State& state) {
  for (auto _ : state) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(CELLBOUND_BINARY), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, CELLBOUND_BINARY, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
      state.SkipWithError("cannot start the game");
      return;
    }
    std::string shown;
    char buffer[256];
    while (shown.find("Your name:") == std::string::npos) {
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(got));
    }
    state.PauseTiming();
    close(in[1]);  // no name: the game ends
    close(out[0]);
    waitpid(child, nullptr, 0);
    if (shown.find("Your name:") == std::string::npos) state.SkipWithError("no first prompt");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstPrompt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same within the process: a new game with its world, up to the name prompt.
void BM_NewGameToFirstPrompt(benchmark::State& state) {
  for (auto _ : state) {
    CyclingConsole console({""}, 0);
    testing::SteadyRandom random;
    Game game(console, random, build_world());
    run(game);
    benchmark::DoNotOptimize(console.screens());
  }
}
BENCHMARK(BM_NewGameToFirstPrompt)->Unit(benchmark::kMicrosecond);

// From the Armory's room screen and back to it: a fight with the statue (two rounds of blows,
// the inventory opened and closed mid-fight, then flight), a look around, the status sheet,
// the inventory, the map and the options screen.
const std::vector<std::string> session_with_fights = {"1", "",  "y", "h", "", "",  "h", "",
                                                      "",  "i", "F", "f", "", "l", "",  "s",
                                                      "",  "i", "M", "p", "", "o", "1"};

void BM_MillionScreensWithFights(benchmark::State& state) {
  constexpr std::size_t warm_up_screens = 100'000;
  constexpr std::size_t screens_wanted = 1'000'000;
  long warm_kb = 0;
  long after_kb = 0;
  std::size_t screens = 0;
  for (auto _ : state) {
    CyclingConsole console(session_with_fights, 0);
    testing::SteadyRandom random;
    Game game(console, random, build_world());
    Area& armory = game.world->room(room::armory);
    game.state.active_room = &armory;
    game.visited.setDiscovery(armory);
    // Neither side may fall: the fights go on for a million screens.
    game.hero().hitpoints = 1'000'000'000'000;
    for (const auto& being : game.world->beings) {
      if (being->name == "Unknown Guard") being->hitpoints = 1'000'000'000'000;
    }
    const auto play_until = [&](std::size_t wanted) {
      while (console.screens() < wanted) {
        console.add_lines(session_with_fights.size() * 1000);
        run(game, next::Room{game.room().code});
      }
    };
    play_until(warm_up_screens);
    warm_kb = resident_kb();
    play_until(screens_wanted);
    after_kb = resident_kb();
    screens = console.screens();
    if (game.hero().hitpoints >= Number(1'000'000'000'000)) state.SkipWithError("no blow fell");
  }
  state.counters["screens/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * screens), benchmark::Counter::kIsRate);
  state.counters["rss_after_100k_kb"] = static_cast<double>(warm_kb);
  state.counters["rss_after_1M_kb"] = static_cast<double>(after_kb);
}
BENCHMARK(BM_MillionScreensWithFights)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cellbound
