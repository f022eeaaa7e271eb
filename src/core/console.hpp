#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cellbound {

// What a printed text is, for the consoles that treat kinds of text apart: a console that fits
// lines to a window narrower than they are (a terminal's) fits each kind its own way, and a
// transcript keeps the game but not what is said about the session.
enum class Text {
  Lines,     // each line on its own, broken at its blanks: what print prints
  Prose,     // paragraphs: the words broken off a line run on into the next line of its paragraph
  Labelled,  // a term, " - " and what it means: a broken line goes on under its meaning
  Drawing,   // a picture drawn in characters: each line cut at the window's edge, never broken
  Notice,    // a word about this session at this screen (the window's size, a kept game): fitted
             // as lines, and left out of a transcript, which keeps the game alone
};

// Everything the game shows or reads goes through a console.
class Console {
 public:
  struct WindowSize {
    int columns;
    int lines;
  };

  // The longest line that is kept whole. A longer line is read to its end, but only its first
  // max_line_bytes + 1 bytes come back: still too long for every screen, which answers it as the
  // invalid input it is, while memory stays bounded however long the line.
  static constexpr std::size_t max_line_bytes = 64 * 1024;

  virtual ~Console() = default;
  // How the hero stands, as the game itself knows it: for a console that shows it beside the
  // game's text.
  struct HeroGlance {
    std::string_view name;
    std::string hitpoints;
    std::string maximum;
    std::int64_t level;
    std::string_view room;
  };

  // The text and a line break.
  virtual void print(std::string_view text) = 0;
  // The text and a line break, as the kind of text it is. Only the consoles that treat a kind
  // apart look at it: the others print it as it stands.
  virtual void print_as(Text kind, std::string_view text) {
    static_cast<void>(kind);
    print(text);
  }
  // The text alone (prompts).
  virtual void write(std::string_view text) = 0;
  virtual void clear() = 0;
  // One line without its line break; throws EndOfInput when no line is left.
  virtual std::string read_line() = 0;
  // Asks for 110 columns by 40 lines where the console can be resized.
  virtual void set_size() {}
  // The window's size as it is now, read anew at each call so that a resize shows on the next
  // screen; nothing when the output is no window (a pipe, a file, a test), whose text is never
  // wrapped.
  virtual std::optional<WindowSize> window_size() const { return std::nullopt; }
  // The console itself shows each typed line with its line break, as a terminal does.
  virtual bool input_echoed() const { return false; }
  // The game is over: the console may end its last line, so that what follows it (the shell's
  // prompt, an error report) starts on a line of its own.
  virtual void finish() {}
  // The game is about to wait for a line, with the hero standing as told; most consoles show no
  // more than the game's text.
  virtual void show_hero(const HeroGlance& glance) { static_cast<void>(glance); }
  // ">" and a line that is ignored.
  virtual void pause() {
    write(">");
    read_line();
  }
  // A picture drawn in characters (the map). A console that is listened to rather than looked
  // at says `words` instead; they are only worked out when asked for.
  virtual void drawing(std::string_view picture, const std::function<std::string()>& words) {
    static_cast<void>(words);
    print_as(Text::Drawing, picture);
  }

  std::string prompt(std::string_view text) {
    write(text);
    return read_line();
  }
};

}  // namespace cellbound
