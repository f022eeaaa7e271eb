// The browser's entry: the page (or the node runner) hands the arguments in, as a shell would.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/output_buffer.hpp"
#include "core/random.hpp"
#include "platform/platform.hpp"
#include "play.hpp"

// clang-format off
// The version and the seed of the game about to start, for the transcript's first line.
EM_JS(void, cellbound_host_started, (const char* version, const char* seed), {
  if (Module.host.started) Module.host.started(UTF8ToString(version), UTF8ToString(seed));
});

// What went to standard error: a misused argument, a fault of the program.
EM_JS(void, cellbound_host_report, (const char* text), {
  const report = UTF8ToString(text);
  if (report && Module.host.report) Module.host.report(report);
});

EM_JS(void, cellbound_host_ended, (int status), {
  if (Module.host.ended) Module.host.ended(status);
});
// clang-format on

int main(int argc, char* argv[]) {
  // Emscripten starts with a mask that takes every permission away, which would leave each
  // saved game unreadable; a shell's usual mask instead.
  ::umask(022);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cellbound::CommandLine command_line = cellbound::parse_command_line(arguments);
  std::ostringstream errors;
  int status = 0;
  if (command_line.action != cellbound::CommandLine::Action::Play) {
    status = cellbound::answer(command_line, cellbound::standard_output(), errors);
  } else {
    const std::uint64_t seed = command_line.seed.value_or(cellbound::seed_from_system());
    cellbound_host_started(cellbound::version_line().c_str(), std::to_string(seed).c_str());
    cellbound::SeededRandom random(seed);
    status = cellbound::play_game(cellbound::standard_console(), random, errors);
  }
  status = cellbound::status_after_output(status, cellbound::finish_standard_output(), errors);
  cellbound_host_report(errors.str().c_str());
  cellbound_host_ended(status);
  return status;
}
