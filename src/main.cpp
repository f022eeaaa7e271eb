#include <iostream>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/output_buffer.hpp"
#include "core/random.hpp"
#include "platform/platform.hpp"
#include "play.hpp"

namespace {

int run(const cellbound::CommandLine& command_line) {
  if (command_line.action != cellbound::CommandLine::Action::Play) {
    return cellbound::answer(command_line, cellbound::standard_output(), std::cerr);
  }
  cellbound::Console& console = cellbound::standard_console();
  cellbound::SeededRandom random(command_line.seed.value_or(cellbound::seed_from_system()));
  return cellbound::play_game(console, random, std::cerr);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = run(cellbound::parse_command_line(arguments));
  return cellbound::status_after_output(status, cellbound::finish_standard_output(), std::cerr);
}
