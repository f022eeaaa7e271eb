/*
 * Rewrites game output for listening and passes it to the console underneath. Printed and written
 * text gathers in pending_; each completed line is put in spoken form and sent on, while an
 * unfinished one waits until a read, a pause or the finish sends it as a prompt. Three flags
 * describe what the inner console last received, and decide which blank lines are dropped and
 * where a line break is missing.
 */
#include "console/screen_reader_console.hpp"

#include "console/box_drawing.hpp"
#include "console/spoken_text.hpp"

namespace cellbound {

ScreenReaderConsole::ScreenReaderConsole(Console& inner, bool input_shown)
    : inner_(inner), input_shown_(input_shown) {}

void ScreenReaderConsole::print(std::string_view text) {
  take(boxes_in_words(text));
  take("\n");
}

void ScreenReaderConsole::print_as(Text kind, std::string_view text) {
  if (kind != Text::Notice) {
    print(text);
    return;
  }
  // emit_line reads this kind, so text still pending from an earlier write joins the notice's
  // first line and is sent as a notice too.
  telling_ = Text::Notice;
  print(text);
  telling_ = Text::Lines;
}

void ScreenReaderConsole::write(std::string_view text) { take(text); }

void ScreenReaderConsole::drawing(std::string_view, const std::function<std::string()>& words) {
  print(words());
}

void ScreenReaderConsole::take(std::string_view text) {
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    pending_ += text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::string line = std::move(pending_);
    pending_.clear();
    emit_line(line);
  }
  pending_ += text;
}

void ScreenReaderConsole::emit_line(std::string_view line) {
  const auto spoken = spoken_line(line);
  // Leaves the flags alone: blank lines on both sides of a line of dashes count as neighbours, and
  // the second is dropped.
  if (!spoken) return;
  const bool blank = spoken->find_first_not_of(" \t") == std::string::npos;
  // A screen starts after exactly one blank line.
  if (blank && (new_screen_ || after_blank_line_)) return;
  // After a prompt whose typed answer is not shown, the cursor is still on the prompt's line.
  if (!at_line_start_) inner_.write("\n");
  inner_.print_as(telling_, blank ? std::string_view() : std::string_view(*spoken));
  at_line_start_ = true;
  after_blank_line_ = blank;
  new_screen_ = false;
}

void ScreenReaderConsole::emit_prompt() {
  const std::string prompt = spoken_prompt(pending_);
  pending_.clear();
  if (prompt.empty()) return;
  if (!at_line_start_) inner_.write("\n");
  inner_.write(prompt);
  at_line_start_ = false;
  after_blank_line_ = false;
  new_screen_ = false;
}

std::string ScreenReaderConsole::read_from_inner() {
  std::string line = inner_.read_line();
  if (input_shown_) {
    at_line_start_ = true;
    after_blank_line_ = false;
  }
  return line;
}

std::string ScreenReaderConsole::read_line() {
  emit_prompt();
  return read_from_inner();
}

void ScreenReaderConsole::pause() {
  // Text written before the pause ends its line; the pause says what it waits for.
  const auto last = pending_.find_last_not_of(" \t");
  pending_.erase(last == std::string::npos ? 0 : last + 1);
  if (!pending_.empty()) take("\n");
  pending_ = pause_words;
  emit_prompt();
  read_from_inner();
}

void ScreenReaderConsole::clear() {
  if (pending_.find_first_not_of(" \t") != std::string::npos) take("\n");
  pending_.clear();
  // Repeated clears, or one before any output, add nothing.
  if (new_screen_) return;
  if (!at_line_start_) inner_.write("\n");
  // After a prompt both breaks are written, one to end its line and one to make the blank line.
  if (!after_blank_line_) inner_.write("\n");
  at_line_start_ = true;
  after_blank_line_ = true;
  new_screen_ = true;
}

void ScreenReaderConsole::finish() {
  if (!pending_.empty()) emit_prompt();
  inner_.finish();
}

}  // namespace cellbound
