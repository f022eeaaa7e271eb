#pragma once

#include <string>
#include <string_view>

#include "core/console.hpp"

namespace cellbound {

// Hands bytes to the host as the program writes them: the page, or the node runner's standard
// output.
void write_to_host(std::string_view bytes);

// The console of the browser build. What the game writes goes to the page (or to the node
// runner) as it is written, prompts included; a clear starts a new screen there. read_line
// hands control back to the browser until the player sends a line: the page keeps the saved
// games in the browser's storage before it lets the game read on.
class WebConsole final : public Console {
 public:
  void print(std::string_view text) override;
  // Tells the page which lines are prose and which a drawing, for it to lay them out.
  void print_as(Text kind, std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  // Hands the hero's name, hitpoints, level and room to the page's strip.
  void show_hero(const HeroGlance& glance) override;
  // The page shows each line sent after its prompt; the node runner does not.
  bool input_echoed() const override;
  void finish() override;
  // window_size tells no size: the page wraps the game's lines to its own width as it shows
  // them, so the text stays the same for a screen reader and the same as into a pipe, and the
  // game has no word to say about the size of a terminal.
};

}  // namespace cellbound
