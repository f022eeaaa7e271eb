/*
 * Writes and reads the text form of a recording, and holds the two consoles that use it. One
 * copies each line it reads into a file; the other answers reads from parsed lines until they run
 * out, then passes reads to the console underneath. Writing and parsing mirror each other, so a
 * change to the line format must be made on both sides.
 */
#include "program/recording.hpp"

#include <charconv>

#include <fmt/format.h>

#include "cellbound_version.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

// A line of a recording as the game's console reads a line: cut after max_line_bytes + 1
// bytes, and otherwise without the carriage return of a line break.
std::string typed_line(std::string_view raw) {
  // The one byte kept beyond the limit leaves a cut line still longer than max_line_bytes, so it
  // can be told from one that just fits.
  if (raw.size() > Console::max_line_bytes + 1) {
    return std::string(raw.substr(0, Console::max_line_bytes + 1));
  }
  if (raw.ends_with('\r')) raw.remove_suffix(1);
  return std::string(raw);
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  // Empty words are kept: two spaces in a row give an extra word, which the header's count of six
  // refuses. An empty line gives one empty word, so front() is valid on the result.
  for (std::size_t start = 0; start <= line.size();) {
    const auto end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

std::string recording_header(std::uint64_t seed) {
  return fmt::format("{} {} version {} seed {}", recording_format, recording_format_version,
                     version, seed);
}

std::string recording_line(std::string_view typed) {
  std::string line(typed);
  // "go" with a typed carriage return is stored with two; typed_line takes off one, and the typed
  // one survives.
  if (line.ends_with('\r')) line += '\r';
  return line + '\n';
}

std::variant<Recording, std::string> parse_recording(std::string_view text) {
  if (text.empty()) return "it is empty";
  const auto header_end = std::min(text.find('\n'), text.size());
  std::string_view header = text.substr(0, header_end);
  if (header.ends_with('\r')) header.remove_suffix(1);
  const std::vector<std::string_view> words = words_of(header);
  if (words.front() != recording_format) {
    return "its first line does not begin with \"" + std::string(recording_format) + "\"";
  }
  if (words.size() != 6 || words[2] != "version" || words[4] != "seed" || words[3].empty()) {
    return "its first line is not \"" + std::string(recording_format) + " " +
           std::string(recording_format_version) + " version V seed N\"";
  }
  if (words[1] != recording_format_version) {
    return "it is in format " + printable(words[1].substr(0, 20)) +
           ", and this version plays format " + std::string(recording_format_version);
  }
  Recording recording;
  recording.version = words[3];
  const std::string_view seed = words[5];
  const auto [stop, error] =
      std::from_chars(seed.data(), seed.data() + seed.size(), recording.seed);
  // The whole word must be digits that fit 64 bits: "42x" stops early at the x, and
  // 18446744073709551616 gives a range error.
  if (seed.empty() || error != std::errc{} || stop != seed.data() + seed.size()) {
    return "its seed is not a whole number from 0 to 18446744073709551615";
  }
  // A line break at the very end adds no empty line: "a\nb\n" after the header gives two lines. A
  // last line without a break is still taken.
  for (std::size_t start = header_end + 1; start < text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    recording.lines.push_back(typed_line(text.substr(start, end - start)));
    start = end + 1;
  }
  return recording;
}

RecordingConsole::RecordingConsole(Console& inner, std::ostream& file)
    : ForwardingConsole(inner), file_(file) {}

std::string RecordingConsole::read_line() {
  std::string line = inner().read_line();
  file_ << recording_line(line);
  return line;
}

ReplayConsole::ReplayConsole(Console& inner, std::vector<std::string> lines, bool show_lines,
                             std::ostream& notices)
    : ForwardingConsole(inner),
      lines_(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end())),
      show_lines_(show_lines),
      notices_(notices) {}

void ReplayConsole::track(std::string_view text) {
  // Only what follows the last line break can be the prompt: "Hi\n> " leaves "> ", and a later "x"
  // without a break makes it "> x".
  const auto line_break = text.rfind('\n');
  if (line_break == std::string_view::npos) {
    current_line_ += text;
  } else {
    current_line_ = text.substr(line_break + 1);
  }
}

void ReplayConsole::print(std::string_view text) {
  inner().print(text);
  current_line_.clear();
}

void ReplayConsole::write(std::string_view text) {
  inner().write(text);
  track(text);
}

void ReplayConsole::clear() {
  inner().clear();
  current_line_.clear();
}

std::string ReplayConsole::read_line() {
  if (!lines_.empty()) {
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    // As the terminal would have shown it while it was typed.
    if (show_lines_) inner().write(line + "\n");
    current_line_.clear();
    return line;
  }
  // Reached on the first read after the last recorded line; the flag keeps later reads from
  // repeating the notice.
  if (!handed_over_ && show_lines_) {
    notices_ << "\ncellbound: the recording ends here; the game goes on at the keyboard.\n"
             << std::flush;
    // The prompt again, below the notice, for the line the player types now.
    if (!current_line_.empty()) inner().write(current_line_);
  }
  handed_over_ = true;
  return inner().read_line();
}

}  // namespace cellbound
