#include "console/replay_console.hpp"

#include <optional>
#include <utility>

#include "core/utf8.hpp"

namespace cellbound {

ReplayConsole::ReplayConsole(Console& inner, RecordedLines lines, bool show_lines,
                             std::ostream& notices)
    : ForwardingConsole(inner),
      lines_(std::move(lines)),
      show_lines_(show_lines),
      notices_(notices) {}

void ReplayConsole::track(std::string_view text) { follow_last_line(current_line_, text); }

void ReplayConsole::print_as(Text kind, std::string_view text) {
  inner().print_as(kind, text);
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
  if (!handed_over_) {
    if (std::optional<std::string> line = lines_.next()) {
      // As the terminal would have shown it while it was typed, but never a control sequence.
      if (show_lines_) inner().write(printable(*line) + "\n");
      current_line_.clear();
      return *std::move(line);
    }
    if (show_lines_) {
      notices_ << "\ncellbound: the recording ends here; the game goes on at the keyboard.\n"
               << std::flush;
      // The prompt again, below the notice, for the line the player types now.
      if (!current_line_.empty()) inner().write(current_line_);
    }
    handed_over_ = true;
  }
  return inner().read_line();
}

}  // namespace cellbound
