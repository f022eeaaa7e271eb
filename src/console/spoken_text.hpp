#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cellbound {

// How the game's lines read to a player who listens (a screen reader, a braille display): the
// same words, without the decoration a listener would have to sit through.

// What a pause says instead of its bare ">".
inline constexpr std::string_view pause_words = "Press Enter.";
// What a bare ">" that waits for an answer (a name) says instead.
inline constexpr std::string_view answer_words = "Type it and press Enter: ";

// One whole line as it is read: a heading drawn with dashes, equals or plus signs
// ("------Options------", "+Cell+") reads as its words, and a symbol that heads a line reads as
// a word. An item's description reads in words ("(level 1, damage 4, no additional effects,
// weight 2 kg)"), a number loses its frame of brackets ("[12]"), and a long run of digits (a
// code) is said in groups of three. Nothing when the line is decoration alone ("--------").
std::optional<std::string> spoken_line(std::string_view line);

// The text before the cursor when the game waits for a line ("Command: ", ">"), as it is read.
std::string spoken_prompt(std::string_view prompt);

}  // namespace cellbound
