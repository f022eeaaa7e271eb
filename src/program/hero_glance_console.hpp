#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/forwarding_console.hpp"
#include "world/game.hpp"

namespace cellbound {

// The top of the console stack a game plays through: each time the game waits for a line, the
// consoles underneath are first told how the hero stands (Console::show_hero), so that a page
// can show it beside the text from the game itself. Everything else passes through as it is,
// a pause and a drawing included, so that the stack underneath renders them as ever.
class HeroGlanceConsole final : public ForwardingConsole {
 public:
  using ForwardingConsole::ForwardingConsole;

  // The game whose hero is told; none before the game is set up.
  void follow(const Game& game) { game_ = &game; }

  std::string read_line() override;
  void pause() override;
  void drawing(std::string_view picture, const std::function<std::string()>& words) override;

 private:
  void tell_hero();

  const Game* game_ = nullptr;
};

}  // namespace cellbound
