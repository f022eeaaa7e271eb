#include <iostream>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/random.hpp"
#include "platform/platform.hpp"
#include "play.hpp"

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cellbound::CommandLine command_line = cellbound::parse_command_line(arguments);
  if (command_line.action != cellbound::CommandLine::Action::Play) {
    return cellbound::answer(command_line, std::cout, std::cerr);
  }

  cellbound::Console& console = cellbound::standard_console();
  cellbound::SeededRandom random(command_line.seed.value_or(cellbound::seed_from_system()));
  return cellbound::play_game(console, random, std::cerr);
}
