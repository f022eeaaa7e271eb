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

// Plays on the console underneath and writes the same session to a file as plain text: the
// screens as the game writes them into a pipe (a form feed at each clear, no escape sequence),
// and each typed line after its prompt, as printable text (a typed Esc is a '?'). The file should
// flush each write (std::unitbuf), so that it holds the game up to any point at which the game
// stops. A file that can no longer be written never stops the game: `failed` is called once,
// when the game next waits for a line (or ends), so that what it says comes below the screen
// then shown rather than above it, where the screen's clear would wipe it.
class TranscriptConsole final : public ForwardingConsole {
 public:
  // repeat_prompt: the console underneath shows typed lines (a terminal), so the prompt being
  // answered is written again below what `failed` said.
  TranscriptConsole(Console& inner, std::ostream& file, std::function<void()> failed = {},
                    bool repeat_prompt = false);

  void print(std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;
  void finish() override;

 private:
  // Tells of a file that can no longer be written, once.
  void tell_failure();
  void track(std::string_view text);

  std::ostream& file_;
  std::function<void()> failed_;
  bool repeat_prompt_;
  bool failure_told_ = false;
  std::string current_line_;  // written since the last line break: the prompt being answered
};

}  // namespace cellbound
