#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "program/command_line.hpp"
#include "program/kept_game.hpp"
#include "program/play_console.hpp"
#include "program/play_game.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound {

// The kept game for --continue, or the one line that says why there is none. The game takes the
// kept game's lock first, so that it never takes up a game that is being played elsewhere; one
// that keeps nothing lets go of it again.
std::variant<LoadedGame, std::string> kept_game_to_continue();

// The line that ends a session at a terminal that another running game kept out.
inline constexpr std::string_view kept_out_line =
    "cellbound: this game was not kept: the kept game belongs to a game being played elsewhere.";

// Where the platform keeps games, makes the keeper of a game that can take the kept game's lock;
// a game that cannot is told above the name prompt. Of games played at once, the first keeps its
// game and the others keep nothing: true when another running game has kept this one out.
bool take_kept_game(std::optional<GameKeeper>& keeper, GameStart& start, std::ostream& errors,
                    std::string_view program_name);

// How a game at a terminal offers the game kept earlier. A new game asks before the name prompt,
// and a death asks to go back to before the fight. A replay keeps nothing while the recording
// plays, and asks at the first room screen after it; a recording leaves an earlier game alone,
// for the recording could not show it taken up.
void offer_kept_game(const CommandLine& command_line, PlayConsole& console, GameKeeper& keeper,
                     GameStart& start);

// Runs the game from its first screen, and on with the kept game whenever the player takes it up:
// at the start, in play, or after a death.
void run_with_kept_game(Game& game, GameStart& start);

}  // namespace cellbound
