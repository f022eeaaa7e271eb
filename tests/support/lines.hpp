#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace cellbound::testing {

// The lines of a text, without their line breaks; a final line break ends the last line.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The typed lines of a moves file's text: its lines that start with '#' are comments.
inline std::vector<std::string> moves_of(std::string_view text) {
  std::vector<std::string> moves = lines_of(text);
  std::erase_if(moves, [](const std::string& line) { return line.starts_with('#'); });
  return moves;
}

// How often a part stands in a text, overlapping or not.
inline std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The words of a text, split at blanks and line breaks.
inline std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace cellbound::testing
