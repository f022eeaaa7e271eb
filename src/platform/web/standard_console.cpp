#include "console/output_buffer.hpp"
#include "platform/platform.hpp"
#include "platform/web/web_console.hpp"

namespace cellbound {

namespace {

WriteStream& output() {
  static WriteStream out([](const char* data, std::size_t size) {
    write_to_host(std::string_view(data, size));
    return static_cast<ssize_t>(size);
  });
  return out;
}

}  // namespace

// The page (or the node runner of the tests) is the browser build's standard output and input.
std::ostream& standard_output() { return output().stream(); }

std::error_code finish_standard_output() { return output().finish(); }

Console& standard_console() {
  static WebConsole console;
  return console;
}

}  // namespace cellbound
