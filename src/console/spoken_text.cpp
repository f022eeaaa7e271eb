#include "console/spoken_text.hpp"

#include <array>

namespace cellbound {

namespace {

constexpr std::string_view decoration_chars = "-=+";
constexpr std::string_view line_blanks = " \t";

struct SymbolWord {
  std::string_view symbol;
  std::string_view word;
};

// The marks of fights, death and the sides of a room, as the game uses them: at the head of a
// line, followed by a blank.
constexpr std::array<SymbolWord, 4> symbol_words = {{
    {"\u2694", "Blow:"},     // a blow that hit
    {"\u26e8", "Blocked:"},  // a blow blocked completely
    {"\u2020", "Death:"},    // the hero's death, also closing its line
    {"\u2302", "Side"},      // one side of a room when looking around
}};

std::string_view stripped(std::string_view text) {
  const auto first = text.find_first_not_of(line_blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(line_blanks) - first + 1);
}

bool is_decoration(char c) { return decoration_chars.find(c) != std::string_view::npos; }

// "------Options------" is "Options", "+Cell+" is "Cell": decoration at both ends.
std::optional<std::string_view> heading_words(std::string_view line) {
  const std::string_view text = stripped(line);
  if (text.empty() || !is_decoration(text.front()) || !is_decoration(text.back())) {
    return std::nullopt;
  }
  const auto first = text.find_first_not_of(decoration_chars);
  if (first == std::string_view::npos) return std::string_view();
  const auto last = text.find_last_not_of(decoration_chars);
  return stripped(text.substr(first, last - first + 1));
}

// "⚔ Ann hit ..." is "Blow: Ann hit ...", "† You died †" is "Death: You died".
std::string with_symbols_in_words(std::string_view line) {
  const std::size_t indent = line.find_first_not_of(line_blanks);
  if (indent == std::string_view::npos) return std::string(line);
  const std::string_view text = line.substr(indent);
  for (const SymbolWord& symbol : symbol_words) {
    if (!text.starts_with(symbol.symbol) || !text.substr(symbol.symbol.size()).starts_with(' ')) {
      continue;
    }
    std::string_view rest = text.substr(symbol.symbol.size());
    // The same mark closing the line only frames it.
    const std::string_view closing = stripped(rest);
    if (closing.ends_with(symbol.symbol)) {
      rest = rest.substr(0, rest.rfind(symbol.symbol));
      rest = rest.substr(0, rest.find_last_not_of(line_blanks) + 1);
    }
    return std::string(line.substr(0, indent)) + std::string(symbol.word) + std::string(rest);
  }
  return std::string(line);
}

}  // namespace

std::optional<std::string> spoken_line(std::string_view line) {
  const auto words = heading_words(line);
  if (words && words->empty()) return std::nullopt;  // decoration alone
  if (words) return std::string(*words);
  return with_symbols_in_words(line);
}

std::string spoken_prompt(std::string_view prompt) {
  if (stripped(prompt) == ">") return std::string(answer_words);
  return spoken_line(prompt).value_or(std::string());
}

}  // namespace cellbound
