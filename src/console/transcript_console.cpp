#include "console/transcript_console.hpp"

#include <ctime>

#include <fmt/format.h>

#include "cellbound_version.hpp"

namespace cellbound {

std::string transcript_header(std::uint64_t seed, std::chrono::system_clock::time_point when) {
  const std::time_t time = std::chrono::system_clock::to_time_t(when);
  char date[32] = "";
  if (const std::tm* utc = std::gmtime(&time)) {
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
  }
  return fmt::format("cellbound {} transcript, seed {}, {}", version, seed, date);
}

TranscriptConsole::TranscriptConsole(Console& inner, std::ostream& file)
    : ForwardingConsole(inner), file_(file) {}

void TranscriptConsole::print(std::string_view text) {
  file_ << text << '\n';
  inner().print(text);
}

void TranscriptConsole::write(std::string_view text) {
  file_ << text;
  inner().write(text);
}

void TranscriptConsole::clear() {
  file_ << '\f';
  inner().clear();
}

std::string TranscriptConsole::read_line() {
  std::string line = inner().read_line();
  file_ << line << '\n';
  return line;
}

void TranscriptConsole::finish() {
  file_.flush();
  inner().finish();
}

}  // namespace cellbound
