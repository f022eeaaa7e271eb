#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/console.hpp"

namespace cellbound {

// A console stacked on another that passes everything on to it, for consoles that change only a
// part of what goes through (keeping a copy, supplying lines). A pause and a drawing are not
// passed on as such: they reach the console underneath as the writes and reads they are made
// of, so that whatever a stacked console does with those applies to them too. Every printed text
// comes through print_as, so that a stacked console that looks at printed text overrides that
// alone and passes on the kind of text with it.
class ForwardingConsole : public Console {
 public:
  explicit ForwardingConsole(Console& inner) : inner_(inner) {}
  // Stacked on another forwarding console, a console stands on it, never beside it on the same
  // console underneath, as a copy would.
  ForwardingConsole(const ForwardingConsole&) = delete;
  ForwardingConsole& operator=(const ForwardingConsole&) = delete;

  void print(std::string_view text) final { print_as(Text::Lines, text); }
  void print_as(Text kind, std::string_view text) override { inner_.print_as(kind, text); }
  void write(std::string_view text) override { inner_.write(text); }
  void clear() override { inner_.clear(); }
  std::string read_line() override { return inner_.read_line(); }
  void set_size() override { inner_.set_size(); }
  std::optional<WindowSize> window_size() const override { return inner_.window_size(); }
  bool input_echoed() const override { return inner_.input_echoed(); }
  void finish() override { inner_.finish(); }
  void show_hero(const HeroGlance& glance) override { inner_.show_hero(glance); }

 protected:
  Console& inner() { return inner_; }

 private:
  Console& inner_;
};

// Keeps `line` as the unfinished last line on screen after `text` is written: a prompt that a
// stacked console may need to show again.
inline void follow_last_line(std::string& line, std::string_view text) {
  const auto line_break = text.rfind('\n');
  if (line_break == std::string_view::npos) {
    line += text;
  } else {
    line = text.substr(line_break + 1);
  }
}

}  // namespace cellbound
