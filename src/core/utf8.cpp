/*
 * Checks and cleans text by walking it one UTF-8 sequence at a time. utf8_sequence decides where
 * each character ends, and the other functions advance by the length it returns. A text can be
 * tested, reported with its first fault, or rewritten so that it can be shown, and shown_name
 * shortens the rewritten form by characters rather than bytes.
 */
#include "core/utf8.hpp"

#include <vector>

namespace cellbound {

// `at` must be less than text.size(), since the lead byte is read unchecked.
std::optional<std::size_t> utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrowed where forms are excluded
  unsigned char high = 0xbf;
  // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII; 0x80 to 0xbf
  // are continuation bytes and start nothing.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return std::nullopt;
  }
  // Must come before the reads below, which would otherwise run past the end of a cut sequence.
  if (text.size() - at < length) return std::nullopt;
  if (byte(at + 1) < low || byte(at + 1) > high) return std::nullopt;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return std::nullopt;
  }
  return length;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::size_t> length = utf8_sequence(text, at);
    if (!length) return false;
    at += *length;
  }
  return true;
}

bool is_control_character(std::string_view sequence) {
  if (sequence.empty()) return false;
  const auto first = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return first < 0x20 || first == 0x7f;
  // U+0080 to U+009F, the C1 controls, are 0xc2 0x80 to 0xc2 0x9f.
  return sequence.size() == 2 && first == 0xc2 && static_cast<unsigned char>(sequence[1]) < 0xa0;
}

std::optional<TextFault> text_fault(std::string_view text, LineBreaks line_breaks) {
  for (std::size_t at = 0; at < text.size();) {
    // Printable ASCII, most of every text, at once: each time a game is saved, every text of
    // it is looked at.
    if (const auto byte = static_cast<unsigned char>(text[at]); byte >= 0x20 && byte < 0x7f) {
      ++at;
      continue;
    }
    const std::optional<std::size_t> length = utf8_sequence(text, at);
    if (!length) return TextFault::NotUtf8;
    // Only '\n' can be excused; a tab or carriage return is still a control character.
    const bool line_break = text[at] == '\n' && line_breaks == LineBreaks::Allowed;
    if (!line_break && is_control_character(text.substr(at, *length))) {
      return TextFault::ControlCharacter;
    }
    at += *length;
  }
  return std::nullopt;
}

std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::size_t> length = utf8_sequence(text, at);
    if (!length || is_control_character(text.substr(at, *length))) {
      shown.push_back('?');
      // Skips a whole control character but just one malformed byte, so U+0085 (two bytes) becomes
      // one '?' while a cut 0xe2 0x80 becomes two.
      at += length.value_or(1);
    } else {
      shown.append(text.substr(at, *length));
      at += *length;
    }
  }
  return shown;
}

std::string shown_name(std::string_view name) {
  const std::string shown = printable(name);
  // Where each character starts: the text is UTF-8 now.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < shown.size(); at += utf8_sequence(shown, at).value_or(1)) {
    starts.push_back(at);
  }
  if (starts.size() <= longest_shown_name) return shown;
  constexpr std::size_t head = longest_shown_name / 2;
  // One place goes to the ellipsis: 48 - 24 - 1 = 23.
  constexpr std::size_t tail = longest_shown_name - head - 1;
  // With 60 characters this keeps 0 to 23 and 37 to 59. Cutting at recorded starts never splits a
  // character, and having more than 48 keeps the two parts from overlapping.
  return shown.substr(0, starts[head]) + "\u2026" + shown.substr(starts[starts.size() - tail]);
}

}  // namespace cellbound
