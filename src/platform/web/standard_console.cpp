#include "core/output_buffer.hpp"
#include "platform/platform.hpp"
#include "platform/web/web_console.hpp"

namespace cellbound {

namespace {

WriteBuffer& output_buffer() {
  static WriteBuffer buffer([](const char* data, std::size_t size) {
    write_to_host(std::string_view(data, size));
    return static_cast<ssize_t>(size);
  });
  return buffer;
}

}  // namespace

// The page (or the node runner of the tests) is the browser build's standard output and input.
std::ostream& standard_output() {
  static std::ostream out(&output_buffer());
  return out;
}

std::error_code finish_standard_output() {
  standard_output().flush();
  return output_buffer().failure();
}

Console& standard_console() {
  static WebConsole console;
  return console;
}

}  // namespace cellbound
