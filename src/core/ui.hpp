#pragma once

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

// Exact digits only ("9", "12"), no blanks, signs or leading zeros.
std::optional<int> parse_exact_number(std::string_view line);

}  // namespace cellbound
