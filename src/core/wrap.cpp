#include "core/wrap.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/utf8.hpp"

namespace cellbound {

namespace {

constexpr int tab_stop = 8;

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool is_blank(std::string_view line) { return skip_blanks(line, 0) == line.size(); }

bool is_indented(std::string_view line) {
  return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

}  // namespace

std::size_t character_length(std::string_view text, std::size_t at) {
  return utf8_sequence(text, at).value_or(1);
}

int column_after(int column, char first) {
  return first == '\t' ? (column / tab_stop + 1) * tab_stop : column + 1;
}

int display_columns(std::string_view line) {
  int column = 0;
  for (std::size_t at = 0; at < line.size(); at += character_length(line, at)) {
    column = column_after(column, line[at]);
  }
  return column;
}

std::vector<std::string> break_line(std::string_view line, int width, int indent) {
  width = std::max(width, 1);
  if (indent >= width) indent = 0;
  std::vector<std::string> lines;
  std::size_t start = 0;
  int first_column = 0;
  while (true) {
    // Take characters while they fit, remembering the last blank after a word.
    int column = first_column;
    std::size_t at = start;
    std::optional<std::size_t> last_blank;
    bool word_seen = false;
    while (at < line.size()) {
      const int next = column_after(column, line[at]);
      if (next > width) break;
      if (line[at] != ' ') {
        word_seen = true;
      } else if (word_seen) {
        last_blank = at;
      }
      column = next;
      at += character_length(line, at);
    }
    const std::string margin(static_cast<std::size_t>(first_column), ' ');
    if (at == line.size()) {
      lines.push_back(margin + std::string(line.substr(start)));
      return lines;
    }
    std::size_t end = at;  // full just before a blank, or a word too long for any line
    if (line[at] != ' ' && last_blank) end = *last_blank;
    if (end == start) end = start + character_length(line, start);  // a tab wider than the line
    const std::string_view piece = without_trailing_blanks(line.substr(start, end - start));
    if (!piece.empty()) lines.push_back(margin + std::string(piece));
    start = skip_blanks(line, end);
    if (start == line.size()) {
      if (lines.empty()) lines.emplace_back();
      return lines;
    }
    first_column = indent;
  }
}

std::string wrap_prose(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string carried;  // the words cut off the line before, which run on into the next
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    // The words a line carried run on into the next line of its paragraph. The paragraph's end
    // and an indented line (a drawing, a verse set in, laid out by hand) take nothing over.
    if (!carried.empty() && (is_blank(line) || is_indented(line))) {
      lines.push_back(std::exchange(carried, {}));
    }
    std::vector<std::string> pieces =
        break_line(carried.empty() ? std::string(line) : carried + ' ' + std::string(line), width);
    carried.clear();
    if (pieces.size() > 1) {
      carried = std::move(pieces.back());
      pieces.pop_back();
    }
    for (std::string& piece : pieces) lines.push_back(std::move(piece));
    if (end == text.size()) break;
    begin = end + 1;
  }
  if (!carried.empty()) lines.push_back(std::move(carried));

  std::string wrapped;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) wrapped += '\n';
    wrapped += lines[i];
  }
  return wrapped;
}

}  // namespace cellbound
