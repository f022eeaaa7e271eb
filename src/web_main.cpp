// The browser's entry: the page (or the node runner) hands the arguments in, as a shell would,
// and is told what went to standard error as it is written, and the exit status at the end.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/output_buffer.hpp"
#include "platform/platform.hpp"
#include "program/command_line.hpp"
#include "program/run_program.hpp"

// clang-format off
// What went to standard error (a misused argument, a warning, a fault of the program), as bytes.
EM_JS(void, cellbound_host_report, (const char* text, std::size_t size), {
  if (Module.host.report) Module.host.report(HEAPU8.slice(text, text + size));
});

EM_JS(void, cellbound_host_ended, (int status), {
  if (Module.host.ended) Module.host.ended(status);
});
// clang-format on

namespace {

std::ostream& standard_error() {
  static cellbound::WriteStream errors([](const char* data, std::size_t size) {
    cellbound_host_report(data, size);
    return static_cast<ssize_t>(size);
  });
  return errors.stream();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Emscripten starts with a mask that takes every permission away, which would leave each
  // saved game unreadable; a shell's usual mask instead.
  ::umask(022);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::ostream& errors = standard_error();
  int status = cellbound::run_program(cellbound::parse_command_line(arguments), errors);
  status = cellbound::status_after_output(status, cellbound::finish_standard_output(), errors);
  errors.flush();
  cellbound_host_ended(status);
  return status;
}
