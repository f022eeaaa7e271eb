#include "console/wrapping_console.hpp"

#include <algorithm>
#include <cstddef>

#include "core/wrap.hpp"

namespace cellbound {

namespace {

// Where the meaning of a "term - meaning" line starts, in columns: the lines it goes on in start
// there. None for a line without one.
int meaning_column(std::string_view line) {
  constexpr std::string_view dash = " - ";
  const std::size_t found = line.find(dash);
  return found == std::string_view::npos ? 0 : display_columns(line.substr(0, found + dash.size()));
}

}  // namespace

std::optional<int> fitted_width(const Console& window) {
  const std::optional<Console::WindowSize> size = window.window_size();
  if (!size || size->columns < 2) return std::nullopt;
  return size->columns - 1;
}

std::optional<int> WrappingConsole::width() const { return fitted_width(*this); }

std::string WrappingConsole::fitted(Text kind, std::string_view text, int width) {
  switch (kind) {
    case Text::Lines:
    case Text::Notice:
      return fitter_.fit(text, width);
    case Text::Prose:
      return fitter_.fit(wrap_prose(text, width), width);
    case Text::Drawing:
      return fitter_.cut(text, width);
    case Text::Labelled: {
      std::string out;
      for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = text.substr(begin, end - begin);
        out += fitter_.fit(line, width, meaning_column(line));
        if (end == text.size()) return out;
        out += fitter_.fit("\n", width);
        begin = end + 1;
      }
    }
  }
  return std::string(text);
}

void WrappingConsole::print_as(Text kind, std::string_view text) {
  if (const std::optional<int> columns = width()) {
    std::string shown = fitted(kind, text, *columns);
    shown += fitter_.flush(*columns);
    inner().print_as(kind, shown);
  } else {
    inner().print_as(kind, text);
  }
  fitter_.start_line();
}

void WrappingConsole::write(std::string_view text) {
  if (const std::optional<int> columns = width()) {
    // All of it shows now: the cursor after a prompt's last blank, a notice below it.
    std::string shown = fitter_.fit(text, *columns);
    shown += fitter_.flush(*columns);
    inner().write(shown);
    return;
  }
  inner().write(text);
}

void WrappingConsole::clear() {
  inner().clear();
  fitter_.start_line();
}

std::string WrappingConsole::read_line() {
  std::string line = inner().read_line();
  // The terminal shows the typed line and its line break.
  if (input_echoed()) fitter_.start_line();
  return line;
}

}  // namespace cellbound
