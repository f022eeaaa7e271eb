/*
 * Sends the game's output on to the console underneath and copies it to a text file on the way.
 * Text for the file goes through keep, which counts the column, while current_line_ follows the
 * screen's unfinished line. Nothing checks the file as it is written: read_line and finish ask
 * through tell_failure.
 */
#include "console/transcript_console.hpp"

#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "cellbound_version.hpp"
#include "core/utf8.hpp"

namespace cellbound {

std::string transcript_header(std::uint64_t seed, std::chrono::system_clock::time_point when) {
  const std::time_t time = std::chrono::system_clock::to_time_t(when);
  // Stays empty when gmtime cannot convert the time; the header then ends after the seed and its
  // comma.
  char date[32] = "";
  if (const std::tm* utc = std::gmtime(&time)) {
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
  }
  return fmt::format("cellbound {} transcript, seed {}, {}", version, seed, date);
}

TranscriptConsole::TranscriptConsole(Console& inner, std::ostream& file,
                                     std::function<void()> failed, bool repeat_prompt)
    : ForwardingConsole(inner),
      file_(file),
      failed_(std::move(failed)),
      repeat_prompt_(repeat_prompt) {}

void TranscriptConsole::tell_failure() {
  if (file_ || failure_told_) return;
  // Set before failed_ runs, so that a callback that throws is still not called again.
  failure_told_ = true;
  if (failed_) failed_();
  if (repeat_prompt_ && !current_line_.empty()) inner().write(current_line_);
}

void TranscriptConsole::track(std::string_view text) { follow_last_line(current_line_, text); }

void TranscriptConsole::keep(std::string_view text) {
  constexpr int tab_stop = 8;
  for (const char c : text) {
    if (c == '\t') {
      // At column 10 a tab gives 8 - 10 % 8 = 6 blanks; at a stop, such as 8, it gives a full 8.
      const int blanks = tab_stop - file_column_ % tab_stop;
      file_ << std::string(static_cast<std::size_t>(blanks), ' ');
      file_column_ += blanks;
      continue;
    }
    file_ << c;
    // A character's first byte takes its column; the bytes that go on with it take none.
    const bool goes_on = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (c == '\n') {
      file_column_ = 0;
    } else if (!goes_on) {
      ++file_column_;
    }
  }
  if (!text.empty()) screen_shown_ = true;
}

void TranscriptConsole::print_as(Text kind, std::string_view text) {
  if (kind != Text::Notice) {
    keep(text);
    keep("\n");
  }
  inner().print_as(kind, text);
  current_line_.clear();
}

void TranscriptConsole::write(std::string_view text) {
  keep(text);
  inner().write(text);
  track(text);
}

void TranscriptConsole::clear() {
  if (screen_shown_) {
    // Ends an unfinished line first; otherwise the line break below would only end that line and
    // leave no blank one above the rule.
    if (file_column_ > 0) keep("\n");
    file_ << '\n' << transcript_rule << '\n';
    screen_shown_ = false;
  }
  inner().clear();
  current_line_.clear();
}

std::string TranscriptConsole::read_line() {
  tell_failure();
  std::string line = inner().read_line();
  current_line_.clear();
  // Only the file gets the printable form; the game receives the line as it was read.
  keep(printable(line));
  keep("\n");
  return line;
}

void TranscriptConsole::add_lines(std::string_view text) {
  if (file_column_ > 0) keep("\n");
  keep(text);
  keep("\n");
}

void TranscriptConsole::finish() {
  file_.flush();
  tell_failure();
  inner().finish();
}

}  // namespace cellbound
