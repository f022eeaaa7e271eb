#pragma once

#include <string>
#include <string_view>

namespace cellbound {

// Fits text to a window's width as the game writes it, a piece at a time, so that no line on the
// window is wider than the width and no word is broken where it need not be. A line is broken at
// its blanks, and the blanks at a break are dropped. What comes in a later piece of the same line
// (a fight's blow written in parts, the pause's ">" after it) goes on after what the line shows
// already: a word that starts after a blank moves to the next line when it does not fit. A word
// wider than a whole line, or the rest of a word whose start is shown already, is cut where the
// line ends and goes on in the next one. Nothing is held back from one piece to the next: the
// blanks at a piece's end show once flushed, and a break after them leaves them at the line's end.
class LineFitter {
 public:
  // What to show for `text` at `width` columns after what was shown before. The lines that a
  // broken line goes on in start `hang` blanks in (none where that leaves no room).
  std::string fit(std::string_view text, int width, int hang = 0);
  // A drawing's lines, each cut where the line ends rather than broken.
  std::string cut(std::string_view text, int width);
  // The blanks at the end of what was fitted, as far as they fit: what fit leaves waiting, in case
  // a break falls there, until the piece is over.
  std::string flush(int width);
  // The cursor stands at a line's start: the window was cleared, or a typed line was shown.
  void start_line();

 private:
  void place_word(std::string& out, std::string_view word, int width, int hang);
  void next_line(std::string& out, int hang);

  int column_ = 0;              // where the cursor stands
  int margin_ = 0;              // where the line's text starts: 0, or the hang of a broken line
  int blanks_ = 0;              // written after the line's last word, not shown yet
  bool words_on_line_ = false;  // the line shows a word
  bool in_word_ = false;        // and ends in it, so that a later piece may go on with that word
};

}  // namespace cellbound
