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
  if (const std::tm* utc = std::gmtime(&time)) {
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
  }
  return fmt::format("cellbound {} transcript, seed {}, {}", version, seed, date);
}

TranscriptConsole::TranscriptConsole(Console& inner, std::ostream& file,
                                     std::function<void()> failed)
    : ForwardingConsole(inner), file_(file), failed_(std::move(failed)) {}

void TranscriptConsole::check_file() {
  if (file_ || failure_told_) return;
  failure_told_ = true;
  if (failed_) failed_();
}

void TranscriptConsole::print(std::string_view text) {
  file_ << text << '\n';
  check_file();
  inner().print(text);
}

void TranscriptConsole::write(std::string_view text) {
  file_ << text;
  check_file();
  inner().write(text);
}

void TranscriptConsole::clear() {
  file_ << '\f';
  check_file();
  inner().clear();
}

std::string TranscriptConsole::read_line() {
  std::string line = inner().read_line();
  file_ << printable(line) << '\n';
  check_file();
  return line;
}

void TranscriptConsole::finish() {
  file_.flush();
  check_file();
  inner().finish();
}

}  // namespace cellbound
