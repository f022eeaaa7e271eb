#include <chrono>
#include <iostream>
#include <string_view>
#include <vector>

#include "core/command_line.hpp"
#include "core/output_buffer.hpp"
#include "core/play_console.hpp"
#include "core/play_files.hpp"
#include "core/random.hpp"
#include "platform/platform.hpp"
#include "play.hpp"

namespace {

// A game, played through the consoles that the command line stacks on the real one.
int play(const cellbound::CommandLine& command_line) {
  auto opened = cellbound::open_play_files(command_line);
  if (const auto* error = std::get_if<std::string>(&opened)) {
    std::cerr << "cellbound: " << *error << '\n';
    return 2;
  }
  cellbound::PlayFiles& files = *std::get<std::unique_ptr<cellbound::PlayFiles>>(opened);
  for (const std::string& warning : files.warnings) {
    std::cerr << "cellbound: warning: " << warning << '\n';
  }

  cellbound::Console& terminal = cellbound::standard_console();
  // The seed actually used, so that a recording made without --seed replays exactly.
  const std::uint64_t seed =
      files.replay ? files.replay->seed : command_line.seed.value_or(cellbound::seed_from_system());
  const cellbound::PlayConsole::Options options{command_line.screen_reader, terminal.input_echoed(),
                                                seed, std::chrono::system_clock::now()};
  cellbound::PlayConsole console(terminal, files, options, std::cerr);
  cellbound::SeededRandom random(seed);
  return cellbound::play_game(console.console(), random, std::cerr);
}

int run(const cellbound::CommandLine& command_line) {
  if (command_line.action != cellbound::CommandLine::Action::Play) {
    return cellbound::answer(command_line, cellbound::standard_output(), std::cerr);
  }
  return play(command_line);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = run(cellbound::parse_command_line(arguments));
  return cellbound::status_after_output(status, cellbound::finish_standard_output(), std::cerr);
}
