#include <iostream>

#include "core/game.hpp"
#include "core/random.hpp"
#include "core/terminal_console.hpp"
#include "play.hpp"

int main() {
  cellbound::TerminalConsole console(std::cin, std::cout);
  cellbound::SeededRandom random(cellbound::seed_from_system());
  cellbound::Game game(console, random);
  console.set_size();
  return cellbound::run(game);
}
