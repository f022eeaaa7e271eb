#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "console/forwarding_console.hpp"
#include "console/recording.hpp"

namespace cellbound {

// Answers reads with a recording's lines, then, when they run out, with the console underneath:
// the player goes on from exactly where the recording stopped.
class ReplayConsole final : public ForwardingConsole {
 public:
  // show_lines: the console underneath is one whose typed lines show on the screen (a
  // terminal), so each replayed line is shown there as if typed, and the hand-over to the
  // keyboard is told on `notices`. A line is shown as printable text: a recording is a file
  // from anyone.
  ReplayConsole(Console& inner, RecordedLines lines, bool show_lines, std::ostream& notices);

  void print_as(Text kind, std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;

  // Whether the recording's lines have run out and the console underneath answers.
  bool handed_over() const { return handed_over_; }

 private:
  void track(std::string_view text);

  RecordedLines lines_;
  bool show_lines_;
  std::ostream& notices_;
  bool handed_over_ = false;
  std::string current_line_;  // written since the last line break: the prompt being answered
};

}  // namespace cellbound
