#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cellbound {

// The columns a line takes on the screen: one per character, a tab up to the next stop of eight.
int display_columns(std::string_view line);

// The bytes of the character that starts at byte `at` of `text`: a byte that starts no UTF-8
// character is a character of its own.
std::size_t character_length(std::string_view text, std::size_t at);

// The column after a character whose first byte is `first` written at `column`.
int column_after(int column, char first);

// One line broken at its blanks into lines of at most `width` columns; the blanks at a break are
// dropped, and a word longer than a whole line is cut where the line ends. Every line after the
// first starts `indent` blanks in (none if the indent leaves no room). A line that fits comes back
// as it is.
std::vector<std::string> break_line(std::string_view line, int width, int indent = 0);

// A text of paragraphs fitted to `width` columns. A line that is too long is broken at its blanks,
// and the words cut off run on into the next line of the same paragraph, so the paragraph flows
// anew instead of leaving a stub after every line. Lines that fit and take nothing over keep their
// breaks as written: verse, drawings and date lines stay as they are, and a text whose lines all
// fit comes back unchanged to the byte. An indented line takes nothing over, so a drawing too
// wide for the window is cut line by line but not run together.
std::string wrap_prose(std::string_view text, int width);

}  // namespace cellbound
