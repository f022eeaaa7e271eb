#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/console.hpp"

namespace cellbound {

inline constexpr std::string_view command_prompt = "\nCommand: ";
inline constexpr std::string_view not_valid = "That's not a valid command.";

std::string to_lower(std::string text);
std::string to_upper(std::string text);

// Whether a command is one of the given words.
bool is_one_of(std::string_view command, std::initializer_list<std::string_view> words);

// Reads a command after the usual prompt, lower-cased.
std::string read_command(Console& console, std::string_view prompt = command_prompt);

// A line read as a whole number: blanks around it, a sign and leading zeros are fine;
// anything else (letters, a decimal point, an empty line) is not a number.
std::optional<std::int64_t> parse_whole(std::string_view line);

// Clear, a message, pause: the usual way a screen refuses an input.
void notice(Console& console, std::string_view message);

// Prints the game's own prose (room texts, what the hero looks at or reads, the ending) fitted
// to the window less one column, so that no word breaks at its edge. Into a pipe or a file the
// text goes as written.
void print_prose(Console& console, std::string_view text);

// Clear, prose, pause: a text that the hero looks at.
void show_prose(Console& console, std::string_view text);

// Prints a labelled line fitted to the window like prose, its continuation lines indented under
// the text that starts at byte `text_at` rather than under the label. As written into a pipe.
void print_labelled(Console& console, std::string_view line, std::size_t text_at);

// Exact digits only ("9", "12"), no blanks, signs or leading zeros.
std::optional<int> parse_exact_number(std::string_view line);

}  // namespace cellbound
