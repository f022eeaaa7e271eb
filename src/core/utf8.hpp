#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cellbound {

// The length of the UTF-8 sequence that starts at `at`, or nothing if none starts there: a
// stray continuation byte, a cut sequence, an overlong form, a surrogate or a code point past
// U+10FFFF.
std::optional<std::size_t> utf8_sequence(std::string_view text, std::size_t at);

// Whether the whole text is UTF-8.
bool is_utf8(std::string_view text);

// The text with every control character (C0, DEL and C1) and every byte that is no UTF-8 made a
// '?', so that a text from outside the game (a file's name) never reaches the terminal as a
// control sequence.
std::string printable(std::string_view text);

}  // namespace cellbound
