#include "console/spoken_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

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

// The fields of an item's description, "(LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)",
// as they are said: "(level 1, damage 4, no additional effects, weight 2 kg)".
struct DescriptionField {
  std::string_view label;  // with its colon and blank
  std::string_view word;   // said before the value; nothing for the effect, whose text says it
};

constexpr std::array<DescriptionField, 6> description_fields = {{
    {"LVL: ", "level "},
    {"DMG: ", "damage "},
    {"ARM: ", "armour "},
    {"BC: ", "block chance "},
    {"FX: ", ""},
    {"W: ", "weight "},
}};

constexpr std::string_view description_start = "(LVL: ";

const DescriptionField* description_field_at(std::string_view text) {
  for (const DescriptionField& field : description_fields) {
    if (text.starts_with(field.label)) return &field;
  }
  return nullptr;
}

// An effect's text in the middle of a sentence: "Restores 20 hitpoints" is "restores 20
// hitpoints", but "XP gain" keeps its capitals.
std::string effect_in_sentence(std::string_view text) {
  std::string said(text);
  if (said.size() > 1 && std::isupper(static_cast<unsigned char>(said[0])) != 0 &&
      std::islower(static_cast<unsigned char>(said[1])) != 0) {
    said[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(said[0])));
  }
  return said;
}

// The description at the head of `text` in words, and how much of `text` it took; nothing when
// `text` does not hold a whole description (the weight comes last, then the bracket).
std::optional<std::pair<std::string, std::size_t>> description_in_words(std::string_view text) {
  std::string said = "(";
  std::size_t at = 1;
  for (bool first = true;; first = false) {
    const DescriptionField* field = description_field_at(text.substr(at));
    if (field == nullptr) return std::nullopt;
    at += field->label.size();
    // The value runs to the next field, or to the closing bracket after the last one.
    std::size_t end = std::string_view::npos;
    for (const DescriptionField& next : description_fields) {
      const std::string separator = ", " + std::string(next.label);
      end = std::min(end, text.find(separator, at));
    }
    const std::size_t close = text.find(')', at);
    if (close == std::string_view::npos) return std::nullopt;
    const bool last = end == std::string_view::npos || close < end;
    if (last) end = close;
    if (last && field->label != description_fields.back().label) return std::nullopt;
    const std::string_view value = text.substr(at, end - at);
    // Only an effect's text holds commas of its own; the other values are single numbers.
    if (!field->word.empty() && value.find(", ") != std::string_view::npos) return std::nullopt;
    if (!first) said += ", ";
    said += field->word;
    said += field->word.empty() ? effect_in_sentence(value) : std::string(value);
    if (last) return std::pair{said + ")", close + 1};
    at = end + 2;
  }
}

std::string descriptions_in_words(std::string_view line) {
  std::string said;
  for (std::size_t start; (start = line.find(description_start)) != std::string_view::npos;) {
    const auto description = description_in_words(line.substr(start));
    const std::size_t taken = description ? description->second : description_start.size();
    said += line.substr(0, start);
    said += description ? std::string_view(description->first) : line.substr(start, taken);
    line.remove_prefix(start + taken);
  }
  return said + std::string(line);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "Strength: \t\t[12]" reads "Strength: \t\t12": the brackets around a number are only a frame.
std::string numbers_unframed(std::string_view line) {
  std::string said;
  while (!line.empty()) {
    const std::size_t open = line.find('[');
    const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
    if (close == std::string_view::npos) break;
    const std::string_view inside = line.substr(open + 1, close - open - 1);
    const bool number = !inside.empty() && std::any_of(inside.begin(), inside.end(), is_digit) &&
                        inside.find_first_not_of("0123456789.-") == std::string_view::npos;
    said += line.substr(0, open);
    said += number ? inside : line.substr(open, close - open + 1);
    line.remove_prefix(close + 1);
  }
  return said + std::string(line);
}

// Digits a synthesiser would read as one huge number ("692255978202081855", a code) are said
// in groups of three from the left, the digits and their order kept. Shorter numbers and the
// decimals of a number stay as they are.
constexpr std::size_t longest_number_said_whole = 4;

std::string long_numbers_grouped(std::string_view line) {
  std::string said;
  for (std::size_t at = 0; at < line.size();) {
    if (!is_digit(line[at])) {
      said += line[at++];
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && is_digit(line[end])) ++end;
    const bool decimals = at > 0 && line[at - 1] == '.';
    const std::string_view digits = line.substr(at, end - at);
    if (decimals || digits.size() <= longest_number_said_whole) {
      said += digits;
    } else {
      for (std::size_t group = 0; group < digits.size(); group += 3) {
        if (group > 0) said += ' ';
        said += digits.substr(group, 3);
      }
    }
    at = end;
  }
  return said;
}

}  // namespace

std::optional<std::string> spoken_line(std::string_view line) {
  const auto words = heading_words(line);
  if (words && words->empty()) return std::nullopt;  // decoration alone
  if (words) return std::string(*words);
  return long_numbers_grouped(numbers_unframed(descriptions_in_words(with_symbols_in_words(line))));
}

std::string spoken_prompt(std::string_view prompt) {
  if (stripped(prompt) == ">") return std::string(answer_words);
  return spoken_line(prompt).value_or(std::string());
}

}  // namespace cellbound
