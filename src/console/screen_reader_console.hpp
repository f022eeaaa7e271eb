#pragma once

#include <string>
#include <string_view>

#include "core/console.hpp"

namespace cellbound {

// The game told to a player who listens, with a screen reader or a braille display, on any
// console underneath: the same words, with nothing that would lose the player's place or make
// them sit through decoration. A clear leaves the screen as it is and starts the next one after a
// blank line; the size of the window is not asked for; headings of dashes read as their words
// and lines of dashes are left out (spoken_line); drawings are told in words; the ">" of a pause
// says what it waits for. The screens do not know about any of it.
class ScreenReaderConsole final : public Console {
 public:
  // input_shown: the console underneath shows each typed line with its line break, as a
  // terminal does; a pipe or a file does not.
  ScreenReaderConsole(Console& inner, bool input_shown);

  void print(std::string_view text) override;
  // A notice is told like any text, and stays a notice for the consoles underneath.
  void print_as(Text kind, std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  void pause() override;
  void drawing(std::string_view picture, const std::function<std::string()>& words) override;
  void finish() override;
  void show_hero(const HeroGlance& glance) override { inner_.show_hero(glance); }
  // set_size does nothing and window_size tells no size: a listener's lines are never cut.

 private:
  // Takes output in pieces and passes on whole lines as they are read.
  void take(std::string_view text);
  void emit_line(std::string_view line);
  // The part of a line written so far, passed on as the text before the cursor.
  void emit_prompt();
  std::string read_from_inner();

  Console& inner_;
  bool input_shown_;
  Text telling_ = Text::Lines;    // the kind of the lines passed on now
  std::string pending_;           // the current line, not yet passed on
  bool at_line_start_ = true;     // of what has been passed on
  bool after_blank_line_ = true;  // a blank line (or nothing yet) precedes the cursor
  bool new_screen_ = true;        // nothing of the current screen has been passed on yet
};

}  // namespace cellbound
