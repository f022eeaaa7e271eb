#include "console/recording_console.hpp"

#include <utility>

#include "console/recording.hpp"
#include "core/errors.hpp"

namespace cellbound {

RecordingConsole::RecordingConsole(Console& inner, std::ostream& file,
                                   std::function<bool()> already_recorded)
    : ForwardingConsole(inner), file_(file), already_recorded_(std::move(already_recorded)) {}

std::string RecordingConsole::read_line() {
  // A recording that has failed records nothing more: no line is read that it would not keep.
  if (!file_) throw EndOfInput{};
  std::string line = inner().read_line();
  if (already_recorded_ && already_recorded_()) return line;
  file_ << recording_line(line);
  if (!file_) throw EndOfInput{};
  return line;
}

}  // namespace cellbound
