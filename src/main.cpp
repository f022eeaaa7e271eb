#include <chrono>
#include <iostream>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/play_console.hpp"
#include "core/play_files.hpp"
#include "core/random.hpp"
#include "core/terminal_console.hpp"
#include "play.hpp"

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cellbound::CommandLine command_line = cellbound::parse_command_line(arguments);
  if (command_line.action != cellbound::CommandLine::Action::Play) {
    return cellbound::answer(command_line, std::cout, std::cerr);
  }
  auto opened = cellbound::open_play_files(command_line);
  if (const auto* error = std::get_if<std::string>(&opened)) {
    std::cerr << "cellbound: " << *error << '\n';
    return 2;
  }
  cellbound::PlayFiles& files = *std::get<std::unique_ptr<cellbound::PlayFiles>>(opened);
  for (const std::string& warning : files.warnings) {
    std::cerr << "cellbound: warning: " << warning << '\n';
  }

  cellbound::TerminalConsole terminal = cellbound::TerminalConsole::standard();
  // The seed actually used, so that a recording made without --seed replays exactly.
  const std::uint64_t seed =
      files.replay ? files.replay->seed : command_line.seed.value_or(cellbound::seed_from_system());
  const cellbound::PlayConsole::Options options{command_line.screen_reader, terminal.input_echoed(),
                                                seed, std::chrono::system_clock::now()};
  cellbound::PlayConsole console(terminal, files, options, std::cerr);
  cellbound::SeededRandom random(seed);
  return cellbound::play_game(console.console(), random, std::cerr);
}
