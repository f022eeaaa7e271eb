#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// The heading of a side menu with more than one thing at the side.
inline constexpr std::string_view heading_with_items = "You have the following options: \n";
// The side screens' own wordings of a refusal: in full, and without the apostrophe (the lists of
// items behind a fixture).
inline constexpr std::string_view that_is_not_valid = "That is not a valid command.";
inline constexpr std::string_view thats_not_valid = "Thats not a valid command.";

// A menu line shown only while its condition holds; the numbers of the other lines stay.
struct Option {
  std::string_view line;
  bool shown = true;
};

// Clears, prints the heading, the shown options, the dashes and "(M) Main menu", then reads the
// lower-cased command.
std::string read_menu_command(Console& console, std::string_view heading,
                              std::initializer_list<Option> options);

// How a side menu refuses a command: on a cleared screen, or right below the menu.
enum class Refusal { Cleared, BelowMenu };

// The refusal message and a pause; this side comes again.
Next refuse(Game& game, std::string_view message, Refusal how);

}  // namespace cellbound
