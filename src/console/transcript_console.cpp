/*
 * Text goes to the file first and then to the console underneath, while current_line_ keeps what
 * has been shown since the last line break. A failed file leaves its stream in an error state, and
 * that state is looked at just before a line is read and again at the end. A typed line is
 * recorded only after it has arrived, so a read that throws adds nothing to the file.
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
  char date[32] = "";
  // gmtime returns null for a time it cannot convert; the header then ends with an empty date.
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
  failure_told_ = true;
  if (failed_) failed_();
  if (repeat_prompt_ && !current_line_.empty()) inner().write(current_line_);
}

void TranscriptConsole::track(std::string_view text) { follow_last_line(current_line_, text); }

void TranscriptConsole::print(std::string_view text) {
  file_ << text << '\n';
  inner().print(text);
  current_line_.clear();
}

void TranscriptConsole::write(std::string_view text) {
  file_ << text;
  inner().write(text);
  track(text);
}

void TranscriptConsole::clear() {
  file_ << '\f';
  inner().clear();
  current_line_.clear();
}

std::string TranscriptConsole::read_line() {
  tell_failure();
  std::string line = inner().read_line();
  current_line_.clear();
  file_ << printable(line) << '\n';
  return line;
}

void TranscriptConsole::finish() {
  file_.flush();
  tell_failure();
  inner().finish();
}

}  // namespace cellbound
