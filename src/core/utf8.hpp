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

// Whether one UTF-8 sequence is a control character, which a terminal may act on instead of
// showing: C0 (U+0000 to U+001F), DEL or C1 (U+0080 to U+009F).
bool is_control_character(std::string_view sequence);

// Why a text cannot be shown as it stands: it is not UTF-8, or it holds a control character.
// Where `line_breaks` allows them, a line break ('\n') is no fault.
enum class TextFault { NotUtf8, ControlCharacter };
enum class LineBreaks { Refused, Allowed };
std::optional<TextFault> text_fault(std::string_view text, LineBreaks line_breaks);

// The text with every control character (C0, DEL and C1) and every byte that is no UTF-8 made a
// '?', so that a text from outside the game (a file's name) never reaches the terminal as a
// control sequence.
std::string printable(std::string_view text);

// The most characters that a message shows of a name the player typed or a file named: a save
// name, a file name, an argument. The messages that repeat one stay within a 110-column line.
inline constexpr std::size_t longest_shown_name = 48;

// A name as a message shows it: printable, and when longer than longest_shown_name characters,
// cut in its middle to its first 24 and last 23 characters around a "…", so that both its start
// and its end (a file name after its folders, a suffix) still show.
std::string shown_name(std::string_view name);

}  // namespace cellbound
