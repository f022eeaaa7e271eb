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

// The words of a text, split at blanks and line breaks.
inline std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace cellbound::testing
