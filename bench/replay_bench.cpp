// A recording as large as the game reads (64 MiB) of empty lines, replayed by the real program
// into /dev/null: its peak resident memory, which must not grow with the recording, beside the
// peak of a game that reads no line at all.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "program/recording.hpp"

extern char** environ;

namespace cellbound {
namespace {

// The peak resident memory of the real program run with these arguments, its input empty and
// its output thrown away, in kilobytes; nothing if it could not be run.
std::optional<long> program_peak_kb(const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(CELLBOUND_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, CELLBOUND_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return usage.ru_maxrss;  // kilobytes on Linux
}

// A recording of `bytes` in all: its first line, then empty lines.
std::optional<std::string> write_empty_lines_recording(std::uint64_t bytes) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder ? folder : "/tmp") + "/cellbound-bench-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return std::nullopt;
  const std::string header = recording_header(1) + "\n";
  bool written = ::write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size());
  const std::string block(1 << 20, '\n');
  for (std::uint64_t left = bytes - header.size(); written && left > 0;) {
    const std::size_t count = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    written = ::write(fd, block.data(), count) == static_cast<ssize_t>(count);
    left -= count;
  }
  ::close(fd);
  if (!written) {
    std::remove(path.c_str());
    return std::nullopt;
  }
  return path;
}

void BM_Replay64MiBOfEmptyLines(benchmark::State& state) {
  const std::optional<std::string> path = write_empty_lines_recording(largest_recording_bytes);
  if (!path) {
    state.SkipWithError("cannot write the recording");
    return;
  }
  std::optional<long> replay_kb;
  std::optional<long> idle_kb;
  for (auto _ : state) {
    replay_kb = program_peak_kb({"--replay", *path});
    state.PauseTiming();
    idle_kb = program_peak_kb({"--seed", "1"});
    state.ResumeTiming();
  }
  std::remove(path->c_str());
  if (!replay_kb || !idle_kb) {
    state.SkipWithError("the game did not run to its end");
    return;
  }
  state.counters["peak_rss_kb"] = static_cast<double>(*replay_kb);
  state.counters["idle_peak_rss_kb"] = static_cast<double>(*idle_kb);
  state.counters["growth_kb"] = static_cast<double>(*replay_kb - *idle_kb);
}
BENCHMARK(BM_Replay64MiBOfEmptyLines)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace cellbound
