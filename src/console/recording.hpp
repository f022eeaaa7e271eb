#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/console.hpp"

namespace cellbound {

// A recording holds what replays a game exactly: a first line naming the format, the game's
// version and the seed, and "undo" at its end when `undo` was a command of the game recorded (a
// player's game, not a script's: the same typed word plays otherwise in the two),
//   cellbound-recording 1 version 1.0.0 seed 42 undo
// and then every line the player typed, one a line, exactly as the game read it. (A typed line
// that ends in a carriage return is kept with a second one, which reading takes off again.)
inline constexpr std::string_view recording_format = "cellbound-recording";
inline constexpr std::string_view recording_format_version = "1";

// The recordings this game reads are far smaller; a larger file is not one.
inline constexpr std::uint64_t largest_recording_bytes = 64 * 1024 * 1024;

// The longest line a recording holds: a typed line as long as the console keeps one, and the
// second carriage return of one that ends in a carriage return.
inline constexpr std::size_t longest_recorded_line = Console::max_line_bytes + 2;

// The word at the end of the first line of a recording whose game took `undo` as a command.
inline constexpr std::string_view recording_undo_word = "undo";

// The first line of a recording made by this version.
std::string recording_header(std::uint64_t seed, bool undo);
// A typed line as a recording keeps it, with its line break.
std::string recording_line(std::string_view typed);

// Where a recording's bytes come from, read as read(2) reads: the count read, 0 at the end, or
// -1 with errno set.
using RecordingSource = std::function<ssize_t(char* data, std::size_t size)>;

// The bytes of a text as a source; the text must outlive it.
RecordingSource source_of(std::string_view text);

// Splits what a source gives into lines, a buffer at a time: memory does not grow with the file.
class RecordingLineReader {
 public:
  enum class Got {
    Line,     // a whole line, without its line break
    End,      // nothing more
    CutLine,  // the source ended in a line without a line break: the line as far as it goes
    TooLong,  // a line longer than longest_recorded_line: its first bytes
    Failed,   // the source could not be read: error() says why
  };

  explicit RecordingLineReader(RecordingSource source);
  Got next(std::string& line);
  // The bytes up to the end of the last line break read.
  std::uint64_t consumed() const { return consumed_; }
  int error() const { return error_; }

 private:
  bool fill();

  RecordingSource source_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // the unread bytes of the buffer
  std::size_t end_ = 0;
  bool at_end_ = false;
  std::uint64_t consumed_ = 0;
  int error_ = 0;
};

// What a recording holds, found by reading it through once.
struct RecordingSummary {
  std::string version;  // of the game that made it
  std::uint64_t seed = 0;
  bool undo = false;           // `undo` was a command of the game recorded
  std::uint64_t lines = 0;     // typed lines, each with its line break
  std::uint64_t end = 0;       // the bytes up to the end of the last whole line
  bool cut_last_line = false;  // the file ends in a line without a line break, which is left out
};

// Reads a recording through, a line at a time, so that a replay never starts on a file that
// would stop half-way: its summary, or what is wrong with it in a few words ("its seed is not a
// whole number", "line 3 holds binary data: a NUL byte"). A recording is text: its lines hold no
// NUL byte, no control character but a tab, a carriage return or an Esc (which arrow keys type),
// and only UTF-8; and none is longer than a line the game reads.
std::variant<RecordingSummary, std::string> check_recording(const RecordingSource& source);

// The typed lines of a checked recording, read from its start one at a time, up to the end that
// the check found: lines written after it (a recording continued in the same file) are not
// replayed.
class RecordedLines {
 public:
  RecordedLines(RecordingSource source, std::uint64_t end);
  // The next line as the game's console reads it, or nothing when the lines end. A file changed
  // since it was checked ends where it no longer holds a recording's line.
  std::optional<std::string> next();

 private:
  RecordingLineReader reader_;
  std::uint64_t end_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace cellbound
