/*
 * Turns typed lines into commands and numbers, and shows short screens that wait for the player.
 * read_command lower-cases what was typed, so callers compare it with lower-case words. Numeric
 * choices go through a lenient or a strict parser, and both return an empty optional for a bad
 * line, leaving the refusal to the caller.
 */
#include "core/ui.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace cellbound {

std::string to_lower(std::string text) {
  // std::tolower is undefined for negative values, which a signed char holds for non-ASCII bytes,
  // hence the unsigned parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string to_upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool is_one_of(std::string_view command, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), command) != words.end();
}

std::string read_command(Console& console, std::string_view prompt) {
  return to_lower(console.prompt(prompt));
}

std::optional<std::int64_t> parse_whole(std::string_view line) {
  const auto is_blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  bool negative = false;
  if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  // Digits only from here: from_chars would take a second sign ("--2") as its own.
  if (line.empty() || !std::isdigit(static_cast<unsigned char>(line.front()))) return std::nullopt;
  // The sign is already off, so " -07 " arrives as "07" and becomes -7. The value is never
  // negative here, so negating it cannot overflow.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // Refuses a number too large for 64 bits, and leftovers such as the "a" in "12a".
  if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> parse_exact_number(std::string_view line) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below needs no
  // error check. "0" passes, "07" does not.
  if (line.empty() || line.size() > 9 || (line.size() > 1 && line.front() == '0')) {
    return std::nullopt;
  }
  if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(line.data(), line.data() + line.size(), value);
  return value;
}

void notice(Console& console, std::string_view message) {
  console.clear();
  console.print(message);
  console.pause();
}

void print_prose(Console& console, std::string_view text) { console.print_as(Text::Prose, text); }

void show_text(Console& console, Text kind, std::string_view text) {
  console.clear();
  console.print_as(kind, text);
  console.pause();
}

}  // namespace cellbound
