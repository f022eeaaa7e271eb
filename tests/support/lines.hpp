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

}  // namespace cellbound::testing
