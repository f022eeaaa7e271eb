/*
 * Turns played lines into recording text and back. Writing needs only a header and one encoded
 * line per typed line; reading runs on a splitter that gathers lines from fixed-size reads.
 * check_recording goes through the whole source first and reports the byte offset after the last
 * whole line. RecordedLines then reads the same bytes again from the start, up to that offset, and
 * undoes the encoding line by line.
 */
#include "console/recording.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "cellbound_version.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

constexpr std::size_t recording_read_size = 64 * 1024;

// A line of a recording as the game's console reads a line: cut after max_line_bytes + 1
// bytes, and otherwise without the carriage return of a line break.
std::string typed_line(std::string_view raw) {
  // A typed line of max_line_bytes + 1 bytes ending in a carriage return is stored with a second
  // one, so it is max_line_bytes + 2 long here. The cut alone takes that second one off, and
  // nothing more may be removed.
  if (raw.size() > Console::max_line_bytes + 1) {
    return std::string(raw.substr(0, Console::max_line_bytes + 1));
  }
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  return std::string(raw);
}

std::vector<std::string_view> recording_words(std::string_view line) {
  std::vector<std::string_view> words;
  // The <= lets an empty line, or one ending in a space, yield a last empty word, so callers can
  // use front() unchecked. Two spaces in a row also give an empty word: "a  b" is "a", "", "b".
  for (std::size_t start = 0; start <= line.size();) {
    const auto end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Why a line is no line of text, in a few words; nothing if it is one. A tab, a carriage return
// and an Esc are typed at a keyboard (an arrow key sends an Esc sequence); the game shows none of
// them as they stand.
std::optional<std::string_view> binary_in(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) return "a NUL byte";
  for (const char c : line) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\r' && c != '\x1b') return "a control character";
  }
  if (!is_utf8(line)) return "bytes that are not UTF-8 text";
  return std::nullopt;
}

struct RecordingHeader {
  std::string version;
  std::uint64_t seed = 0;
  bool undo = false;
};

std::variant<RecordingHeader, std::string> parse_header(std::string_view header) {
  if (header.ends_with('\r')) header.remove_suffix(1);
  const std::vector<std::string_view> words = recording_words(header);
  if (words.front() != recording_format) {
    return "its first line does not begin with \"" + std::string(recording_format) + "\"";
  }
  const bool undo = words.size() == 7 && words[6] == recording_undo_word;
  // The count is tested first, since the words after it are indexed. The layout comes before the
  // format number, so another format is named as such only if it keeps this layout.
  if ((words.size() != 6 && !undo) || words[2] != "version" || words[4] != "seed" ||
      words[3].empty()) {
    return "its first line is not \"" + std::string(recording_format) + " " +
           std::string(recording_format_version) + " version V seed N\"";
  }
  if (words[1] != recording_format_version) {
    return "it is in format " + printable(words[1].substr(0, 20)) +
           ", and this version plays format " + std::string(recording_format_version);
  }
  RecordingHeader parsed;
  parsed.version = words[3];
  parsed.undo = undo;
  const std::string_view seed = words[5];
  const auto [stop, error] = std::from_chars(seed.data(), seed.data() + seed.size(), parsed.seed);
  // from_chars takes no sign or leading blank for an unsigned number and stops at the first other
  // character: "-1" gives an error, "42x" stops before the end, and 18446744073709551616 is out of
  // range.
  if (seed.empty() || error != std::errc{} || stop != seed.data() + seed.size()) {
    return "its seed is not a whole number from 0 to 18446744073709551615";
  }
  return parsed;
}

std::string read_failure(int error) {
  return "it cannot be read: " + std::string(error != 0 ? std::strerror(error) : "no reason given");
}

}  // namespace

std::string recording_header(std::uint64_t seed, bool undo) {
  return fmt::format("{} {} version {} seed {}{}{}", recording_format, recording_format_version,
                     version, seed, undo ? " " : "", undo ? recording_undo_word : "");
}

std::string recording_line(std::string_view typed) {
  std::string line(typed);
  // "a\r" is written as "a\r\r\n"; typed_line drops one carriage return, and "a\r" comes back.
  if (line.ends_with('\r')) line += '\r';
  return line + '\n';
}

RecordingSource source_of(std::string_view text) {
  // The lambda holds the unread rest of the text, so a copy of the source goes on from its own
  // position.
  return [text](char* data, std::size_t size) mutable -> ssize_t {
    const std::size_t count = std::min(size, text.size());
    std::copy_n(text.data(), count, data);
    text.remove_prefix(count);
    return static_cast<ssize_t>(count);
  };
}

RecordingLineReader::RecordingLineReader(RecordingSource source)
    : source_(std::move(source)), buffer_(recording_read_size) {}

// Overwrites the buffer, so it may be called only when start_ has reached end_. False means the
// end or a failure, told apart by error_; after either, the source is not called again.
bool RecordingLineReader::fill() {
  if (at_end_) return false;
  for (;;) {
    const ssize_t count = source_(buffer_.data(), buffer_.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Kept at once, because later library calls may change errno.
      error_ = errno;
      at_end_ = true;
      return false;
    }
    start_ = 0;
    end_ = static_cast<std::size_t>(count);
    if (count == 0) at_end_ = true;
    return count > 0;
  }
}

RecordingLineReader::Got RecordingLineReader::next(std::string& line) {
  line.clear();
  for (;;) {
    if (start_ == end_ && !fill()) {
      // A failure outranks a piece already gathered, which would otherwise pass for a cut last
      // line.
      if (error_ != 0) return Got::Failed;
      return line.empty() ? Got::End : Got::CutLine;
    }
    const char* const from = buffer_.data() + start_;
    const char* const stop = buffer_.data() + end_;
    const char* const found = std::find(from, stop, '\n');
    const auto taken = static_cast<std::size_t>(found - from);
    // Tested before appending, so a line without breaks cannot fill memory. What is already in
    // line never exceeds the limit, so the subtraction below cannot wrap.
    if (line.size() + taken > longest_recorded_line) {
      line.append(from, longest_recorded_line + 1 - line.size());
      start_ = end_;
      at_end_ = true;  // nothing after a line that is no typed line is read
      return Got::TooLong;
    }
    line.append(from, taken);
    if (found != stop) {
      start_ += taken + 1;
      // Counts the whole line, which may have come from several buffers, plus its break: "ab\n"
      // adds 3. Cut and overlong lines are not counted.
      consumed_ += line.size() + 1;
      return Got::Line;
    }
    start_ = end_;
  }
}

std::variant<RecordingSummary, std::string> check_recording(const RecordingSource& source) {
  // The reader works on a copy of the source. One from source_of stays at its start for the
  // caller; one that reads a shared file position does not.
  RecordingLineReader reader(source);
  std::string line;
  RecordingSummary summary;
  const RecordingLineReader::Got first = reader.next(line);
  if (first == RecordingLineReader::Got::End) return "it is empty";
  if (first == RecordingLineReader::Got::Failed) return read_failure(reader.error());
  if (first == RecordingLineReader::Got::TooLong) return "its first line is far too long";
  auto header = parse_header(line);
  if (auto* wrong = std::get_if<std::string>(&header)) return std::move(*wrong);
  // Comes after the header is parsed, so that a short file of another kind is told it is no
  // recording rather than that it is cut off.
  if (first == RecordingLineReader::Got::CutLine) return "its first line is cut off";
  // parse_header accepts any non-empty version word, so strange bytes in it are caught only here.
  if (const auto binary = binary_in(line)) {
    return fmt::format("line 1 holds binary data: {}", *binary);
  }
  summary.version = std::get<RecordingHeader>(header).version;
  summary.seed = std::get<RecordingHeader>(header).seed;
  summary.undo = std::get<RecordingHeader>(header).undo;
  for (std::uint64_t number = 2;; ++number) {
    const RecordingLineReader::Got got = reader.next(line);
    if (got == RecordingLineReader::Got::End) break;
    if (got == RecordingLineReader::Got::Failed) return read_failure(reader.error());
    // What has been read: the lines before, and this one, with its line break if it has one.
    const std::uint64_t read =
        reader.consumed() + (got == RecordingLineReader::Got::Line ? 0 : line.size());
    // Checked at every line, so an oversized file is given up soon after the limit instead of
    // being read to its end.
    if (read > largest_recording_bytes) {
      return "it is far too large for a recording";
    }
    if (got == RecordingLineReader::Got::TooLong) {
      return fmt::format("line {} is longer than any line the game reads", number);
    }
    // A game that stopped while writing its last line leaves a piece of it, which is no
    // typed line: whatever it holds, it is left out.
    if (got == RecordingLineReader::Got::CutLine) {
      summary.cut_last_line = true;
      break;
    }
    if (const auto binary = binary_in(line)) {
      return fmt::format("line {} holds binary data: {}", number, *binary);
    }
    ++summary.lines;
  }
  summary.end = reader.consumed();
  return summary;
}

RecordedLines::RecordedLines(RecordingSource source, std::uint64_t end)
    : reader_(std::move(source)), end_(end) {}

std::optional<std::string> RecordedLines::next() {
  std::string line;
  while (!ended_) {
    const bool header = !started_;
    started_ = true;
    // consumed() already includes the line just read: with end_ at 50, a five-byte line ending at
    // 55 is refused. The header passes the same tests before it is skipped.
    if (reader_.next(line) != RecordingLineReader::Got::Line || reader_.consumed() > end_ ||
        binary_in(line)) {
      ended_ = true;
      break;
    }
    if (!header) return typed_line(line);
  }
  return std::nullopt;
}

}  // namespace cellbound
