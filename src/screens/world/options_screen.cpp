/*
 * Runs the options and help screens from two tables of choices. Both show functions clear the
 * console, print their table, read a command and call the function of the matching row, which does
 * its work and returns the next screen. Options leads to the room, the save and load screens, help
 * or quitting; help leads to its two pages and back to options. A command that matches no row gets
 * a notice and the same screen again.
 */
#include "screens/world/options_screen.hpp"

#include <string>

#include <fmt/format.h>

#include "core/room_codes.hpp"
#include "core/ui.hpp"
#include "screens/sides/menus.hpp"
#include "screens/world/room_screen.hpp"

namespace cellbound {

namespace {

// The options screen's prompt has no blank after the colon, unlike every other menu.
constexpr std::string_view options_prompt = "\nCommand:";

// {'One': 'Down', 'Two': 'Down', 'Three': 'Down', 'Four': 'Down'}
std::string lever_positions(const Mechanism& mechanism) {
  std::string line = "{";
  // Names and positions are read by the same index, so lever_pos needs an entry for each name, in
  // the order of lever_names.
  for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
    if (lever > 0) line += ", ";
    line += fmt::format("'{}': '{}'", lever_names[lever], mechanism.lever_pos[lever]);
  }
  return line + "}";
}

Next show_levers(Game& game) {
  Console& console = game.console;
  console.clear();
  console.print("Levers of the Mechanum:");
  console.print(lever_positions(*game.world->prisoners_mech));
  console.pause();
  return next::Options{};
}

// Only "y", "yes" or "quit" ends the game. An unclear answer counts as a no, with a notice first,
// so a typing slip does not quit.
Next quit_confirmation(Game& game) {
  Console& console = game.console;
  console.clear();
  console.print("Are you sure you want to quit the game? (Y/N)");
  const std::string command = read_command(console);
  if (command == "y" || command == "yes" || command == "quit") return next::Exit{};
  if (command != "n" && command != "no") notice(console, not_valid);
  console.clear();
  return next::Options{};
}

// A term, one or two tabs, " - " and what it means.
constexpr std::string_view explanation_lines[] = {
    "Base damage\t - Your damage as a function of factors like strength, agility and equipped "
    "items.",
    "Base armor\t - Your armor as a function equipped items.",
    "Critical strike\t - (Crit) The probability of landing an extra effective blow on your enemy. "
    "Increases with every point of agility and by equipping certain items.",
    "Initiative\t - This value determines who gets to strike the first blow in a fight. You get a "
    "higher initiative by increasing agility and intelligence.",
    "Strength\t - A higher value increases damage and carrying capacity.",
    "Agility\t\t - A higher value increases crit, damage and initiative.",
    "Intelligence\t - A higher value increases initiative and quality of magic imbuement.",
    "Experience\t - A measure of your progress. When reaching certain levels of experience you "
    "level up and get to increase some attributes.",
};

Next explanations(Game& game) {
  Console& console = game.console;
  console.clear();
  console.print("----Explanations----");
  // An explanation too long for the window goes on under itself, not under its term.
  for (const std::string_view line : explanation_lines) console.print_as(Text::Labelled, line);
  console.print("--------------------");
  console.print("Version 1.3");
  console.pause();
  return next::Help{};
}

// One hint per puzzle room, shown once the room has been visited.
struct Hint {
  // Turned into a place among the visited flags by VisitedFlags::index, so it must be a code that
  // index can take.
  std::int64_t room_code;
  std::string_view line;
};
// Printed in this order, leaving out the rooms not yet visited.
constexpr Hint room_hints[] = {
    {room::hallway, "Hallway: The mural holds the truth."},
    {room::mechanum, "Mechanum: Perhaps an old inmate is trying to tell you something..."},
    {room::wilhelms_quarters, "Wilhelms quarters: How well do you know your alphabet?"},
    {room::riddle,
     "Riddle: In the middle of the pyramide is the center of the problem. But something hidden "
     "is also increasing."},
};

Next hints(Game& game) {
  Console& console = game.console;
  console.clear();
  console.print("----Hints----");
  // Stands outside the table because it is shown whatever rooms have been visited.
  console.print("Cell: Can you find something with which to break the lock?");
  for (const Hint& hint : room_hints) {
    if (game.visited.r[VisitedFlags::index(hint.room_code)]) console.print(hint.line);
  }
  console.pause();
  return next::Help{};
}

Next return_to_game(Game& game) {
  game.console.clear();
  return room_screen(game);
}

Next save_game(Game& game) {
  game.console.clear();
  return next::Save{};
}

Next load_game(Game& game) {
  // load_screen prints its listing without clearing first, unlike the save screen; without this
  // clear the options menu would stay above the list.
  game.console.clear();
  return next::Load{};
}

// Rows are listed in menu order. After the text come the command to type and the function it runs;
// the row of dashes has neither. A new option needs just a row here, as show works from the table.
const MenuChoice options_menu[] = {
    {{"(1) Return to game"}, "1", return_to_game},
    {{"(S) Save game"}, "s", save_game},
    {{"(L) Load game"}, "l", load_game},
    {{"(H) Help"}, "h", [](Game&) -> Next { return next::Help{}; }},
    {{"------------"}},
    {{"(Q) Quit"}, "q", quit_confirmation},
    // Shown in no menu.
    {{"", false}, "lever", show_levers},
};

// Both pages return to this menu, so the way back to the game is "b" here and then "1" on the
// options screen.
const MenuChoice help_menu[] = {
    {{"(1) Explanations"}, "1", explanations},
    {{"(2) Hints"}, "2", hints},
    {{"---------"}},
    {{"(B) Back"}, "b", [](Game&) -> Next { return next::Options{}; }},
};

}  // namespace

Next show(Game& game, const next::Options&) {
  Console& console = game.console;
  console.clear();
  console.print("------Options------");
  print_choices(console, options_menu);
  const std::string command = read_command(console, options_prompt);
  // Null when no row has this command; the input then falls to the notice below.
  if (const MenuChoice* choice = choice_of(options_menu, command)) return choice->choose(game);
  notice(console, not_valid);
  console.clear();
  return next::Options{};
}

Next show(Game& game, const next::Help&) {
  Console& console = game.console;
  console.clear();
  console.print("------Help------");
  print_choices(console, help_menu);
  const std::string command = read_command(console);
  if (const MenuChoice* choice = choice_of(help_menu, command)) return choice->choose(game);
  // No clear is needed after this notice, since the help screen clears the console itself when it
  // is shown again.
  notice(console, not_valid);
  return next::Help{};
}

}  // namespace cellbound
