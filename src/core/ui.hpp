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

// Prints the game's own prose (room texts, what the hero looks at or reads, the ending), which a
// window too narrow for its lines flows anew.
void print_prose(Console& console, std::string_view text);

// Clear, a text of this kind, pause: a text that the hero looks at.
void show_text(Console& console, Text kind, std::string_view text);

// Exact digits only ("9", "12"), no blanks, signs or leading zeros.
std::optional<int> parse_exact_number(std::string_view line);

}  // namespace cellbound
