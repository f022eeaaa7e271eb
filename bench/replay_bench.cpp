// A recording as large as the game reads (64 MiB) of empty lines: the peak resident memory of
// reading it, which must not grow with the recording. Read through in this process, every line
// as a replay reads it; and replayed by the real program, which reads the whole file through
// before its game starts (a game that quits after a few lines, so that the figure is not the
// time of 64 million screens).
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
#include <variant>
#include <vector>

#include "bench_support.hpp"
#include "console/recording.hpp"

extern char** environ;

namespace cellbound {
namespace {

// A recording file of `bytes` in all: its first line, the given lines, then empty lines. Removed
// again with the object.
class RecordingFile {
 public:
  RecordingFile(std::uint64_t bytes, const std::string& first_lines) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder ? folder : "/tmp") + "/cellbound-bench-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) return;
    const std::string start = recording_header(1, false) + "\n" + first_lines;
    bool written = ::write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size());
    const std::string block(1 << 20, '\n');
    for (std::uint64_t left = bytes - start.size(); written && left > 0;) {
      const std::size_t count = left < block.size() ? static_cast<std::size_t>(left) : block.size();
      written = ::write(fd, block.data(), count) == static_cast<ssize_t>(count);
      left -= count;
    }
    ::close(fd);
    ready_ = written;
  }
  ~RecordingFile() { std::remove(path_.c_str()); }
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool ready() const { return ready_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool ready_ = false;
};

// The peak resident memory of the real program run with these arguments, its input empty and
// its output thrown away, in kilobytes; nothing if it did not end well.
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

// Checked through, then every one of its 64 million lines read as a replay reads them.
void BM_Read64MiBRecordingOfEmptyLines(benchmark::State& state) {
  const RecordingFile file(largest_recording_bytes, "");
  if (!file.ready()) {
    state.SkipWithError("cannot write the recording");
    return;
  }
  std::uint64_t lines = 0;
  long before_kb = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_peak_resident();
    before_kb = resident_kb();
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    const auto from_file = [fd](char* data, std::size_t size) { return ::read(fd, data, size); };
    state.ResumeTiming();
    const auto checked = check_recording(from_file);
    const auto* summary = std::get_if<RecordingSummary>(&checked);
    if (summary && ::lseek(fd, 0, SEEK_SET) == 0) {
      RecordedLines recorded(from_file, summary->end);
      lines = 0;
      while (recorded.next()) ++lines;
    }
    state.PauseTiming();
    ::close(fd);
    peak_kb = peak_resident_kb();
    state.ResumeTiming();
    if (!summary || lines != summary->lines) state.SkipWithError("not read as a recording");
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["peak_growth_kb"] = static_cast<double>(peak_kb - before_kb);
}
BENCHMARK(BM_Read64MiBRecordingOfEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// The real program: the recording read through before its game, which quits after its first
// lines; beside it, a game that reads no line at all.
void BM_Replay64MiBRecordingInTheProgram(benchmark::State& state) {
  const RecordingFile file(largest_recording_bytes, "Ann\n\no\nq\ny\n");
  if (!file.ready()) {
    state.SkipWithError("cannot write the recording");
    return;
  }
  std::optional<long> replay_kb;
  std::optional<long> idle_kb;
  for (auto _ : state) {
    replay_kb = program_peak_kb({"--replay", file.path()});
    state.PauseTiming();
    idle_kb = program_peak_kb({"--seed", "1"});
    state.ResumeTiming();
  }
  if (!replay_kb || !idle_kb) {
    state.SkipWithError("the game did not end well");
    return;
  }
  state.counters["peak_rss_kb"] = static_cast<double>(*replay_kb);
  state.counters["idle_peak_rss_kb"] = static_cast<double>(*idle_kb);
}
BENCHMARK(BM_Replay64MiBRecordingInTheProgram)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace cellbound
