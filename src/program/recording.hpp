#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/forwarding_console.hpp"

namespace cellbound {

// A recording holds what replays a game exactly: a first line naming the format, the game's
// version and the seed,
//   cellbound-recording 1 version 1.0.0 seed 42
// and then every line the player typed, one a line, exactly as the game read it. (A typed line
// that ends in a carriage return is kept with a second one, which reading takes off again.)
inline constexpr std::string_view recording_format = "cellbound-recording";
inline constexpr std::string_view recording_format_version = "1";

struct Recording {
  std::string version;  // of the game that made it
  std::uint64_t seed = 0;
  std::vector<std::string> lines;
};

// The first line of a recording made by this version.
std::string recording_header(std::uint64_t seed);
// A typed line as a recording keeps it, with its line break.
std::string recording_line(std::string_view typed);
// The recording in a file's text, or what is wrong with it in a few words ("its seed is not a
// whole number").
std::variant<Recording, std::string> parse_recording(std::string_view text);

// Writes every line read through it to a recording, whose first line is already written. The
// file should flush each write (std::unitbuf), so that a game that stops still leaves its
// recording up to that point.
class RecordingConsole final : public ForwardingConsole {
 public:
  RecordingConsole(Console& inner, std::ostream& file);
  std::string read_line() override;

 private:
  std::ostream& file_;
};

// Answers reads with a recording's lines, then, when they run out, with the console underneath:
// the player goes on from exactly where the recording stopped.
class ReplayConsole final : public ForwardingConsole {
 public:
  // show_lines: the console underneath is one whose typed lines show on the screen (a
  // terminal), so each replayed line is shown there as if typed, and the hand-over to the
  // keyboard is told on `notices`.
  ReplayConsole(Console& inner, std::vector<std::string> lines, bool show_lines,
                std::ostream& notices);

  void print(std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;

  std::size_t lines_left() const { return lines_.size(); }

 private:
  void track(std::string_view text);

  std::deque<std::string> lines_;
  bool show_lines_;
  std::ostream& notices_;
  bool handed_over_ = false;
  std::string current_line_;  // written since the last line break: the prompt being answered
};

}  // namespace cellbound
