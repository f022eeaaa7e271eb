#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "console/forwarding_console.hpp"

namespace cellbound {

// Writes every line read through it to a recording, whose first line is already written. The
// file should flush each write (std::unitbuf), so that a game that stops still leaves its
// recording up to that point. Once the file can no longer be written, the game ends as at the
// end of its input (the program then tells why), so that no move goes unrecorded.
class RecordingConsole final : public ForwardingConsole {
 public:
  // already_recorded: whether the line just read is in the file already (a replay continued in
  // its own recording).
  RecordingConsole(Console& inner, std::ostream& file, std::function<bool()> already_recorded = {});
  std::string read_line() override;

 private:
  std::ostream& file_;
  std::function<bool()> already_recorded_;
};

}  // namespace cellbound
