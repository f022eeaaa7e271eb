#include "platform/platform.hpp"
#include "platform/web/web_console.hpp"

namespace cellbound {

// The page (or the node runner of the tests) is the browser build's standard input and output.
Console& standard_console() {
  static WebConsole console;
  return console;
}

}  // namespace cellbound
