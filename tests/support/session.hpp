#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/wrapping_console.hpp"
#include "content/world_content.hpp"
#include "core/next.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace cellbound::testing {

// A whole game driven by scripted input lines, for tests that read like a short play session. The
// game is shown as at a terminal, its lines fitted to the window once the console has one.
struct Session {
  explicit Session(std::vector<std::string> lines = {}, std::vector<double> draws = {})
      : console(std::move(lines)),
        window(console),
        random(std::move(draws)),
        game(window, random, build_world()) {}

  // Runs the game loop from the given screen until the input runs out or the game ends.
  void run(Next from = next::NamePrompt{});
  // Feeds more lines and runs on from the given screen.
  void play(std::vector<std::string> lines, Next from);

  const std::vector<std::string>& screens() const { return console.screens(); }

  ScriptedConsole console;
  WrappingConsole window;
  ScriptedRandom random;
  Game game;
};

// A new game from the name prompt, played with these lines; returns the screens.
std::vector<std::string> play(std::vector<std::string> lines);

// The side list of a room by code and side.
SideList& side_of(Game& game, std::int64_t room_code, Side side);
// Puts an item of the world, found by name, into a hero's slot (a test fixture).
Item& give(Game& game, std::string_view item_name, int slot);
// Takes an item out of every side list, container and slot that holds it, as picking it up
// would.
void take_out(Game& game, Item& item);
// An item of the world by name (the first with that name).
Item& find_item(Game& game, std::string_view name);

}  // namespace cellbound::testing
