#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/forwarding_console.hpp"

namespace cellbound {

// The first line of a game's transcript:
// "cellbound 1.0.0 transcript, seed 42, 2025-01-31 14:03:22 UTC".
std::string transcript_header(std::uint64_t seed, std::chrono::system_clock::time_point when);

// What stands in a transcript where the window was cleared, below a blank line: a rule.
inline constexpr std::string_view transcript_rule =
    "============================================================";

// Plays on the console underneath and writes the same session to a file as plain text that reads
// well in a pager: the screens as the game writes them into a pipe, each typed line after its
// prompt, and no control character at all. Where the window is cleared, a blank line and the
// rule follow what the screen showed (once, however often it is cleared with nothing shown); a
// tab is the blanks up to its stop; a typed line is kept as printable text (a typed Esc is a '?');
// and the game's notices about this session at this screen (Text::Notice) are left out. The file
// should flush each write (std::unitbuf), so that it holds the game up to any point at which the
// game stops. A file that can no longer be written never stops the game: `failed` is called once,
// when the game next waits for a line (or ends), so that what it says comes below the screen
// then shown rather than above it, where the screen's clear would wipe it.
class TranscriptConsole final : public ForwardingConsole {
 public:
  // repeat_prompt: the console underneath shows typed lines (a terminal), so the prompt being
  // answered is written again below what `failed` said.
  TranscriptConsole(Console& inner, std::ostream& file, std::function<void()> failed = {},
                    bool repeat_prompt = false);

  void print_as(Text kind, std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  void finish() override;

  // Lines for the transcript alone, below what it holds (what a game's end sums up): an
  // unfinished line is ended first.
  void add_lines(std::string_view text);

 private:
  // Tells of a file that can no longer be written, once.
  void tell_failure();
  void track(std::string_view text);
  // Writes game text to the file, its tabs as blanks.
  void keep(std::string_view text);

  std::ostream& file_;
  std::function<void()> failed_;
  bool repeat_prompt_;
  bool failure_told_ = false;
  std::string current_line_;  // written since the last line break: the prompt being answered
  int file_column_ = 0;       // of the file's last line, which the first line ends
  bool screen_shown_ = true;  // something stands in the file since the last rule
};

}  // namespace cellbound
