#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/console.hpp"
#include "core/next.hpp"
#include "core/random.hpp"
#include "program/command_line.hpp"
#include "program/kept_game.hpp"
#include "world/game.hpp"

namespace cellbound {

// The exit status of a game ended by a fault of the program itself (EX_SOFTWARE).
inline constexpr int internal_error_status = 70;

// Runs screens until the game ends: the player quits, the hero dies or no line is left to read.
void run(Game& game, Next next = next::NamePrompt{});

// Shows one screen and returns the one that follows it: the invalid-command fallback when the
// screen's step cannot carry out its input.
Next step(Game& game, const Next& next);

class SessionTally;

// How a game begins: anew at the name prompt (with a line above it, if any), or with a game
// taken up again at the room screen where it was kept; who keeps it as it goes, and what the
// player can undo. At a terminal the keeper's game is offered before the name prompt, and after
// a death the game kept before the fight.
struct GameStart {
  std::optional<LoadedGame> taken_up;
  std::string notice;
  GameKeeper* keeper = nullptr;
  bool offers_kept_game = false;
  bool takes_back_deaths = false;
  UndoHistory* undo = nullptr;    // none: `undo` is no command (piped play)
  SessionTally* tally = nullptr;  // counts the session for its summary at the end, if any
};

// A whole game on this console and chance, as the program plays it, with the session's summary
// at the end when it is counted, finishing the console. A fault that the screen loop does not
// handle (a bug, memory running out) ends the game: one line "cellbound: internal error: <what>"
// goes to `errors` and the status is internal_error_status, so that a script never mistakes the
// failure for a game that ended well. The one place in the program that catches every exception.
int play_game(Console& console, Random& random, std::ostream& errors, GameStart start = {});

// The program as its command line asks: an answer that needs no game (the usage, the version, a
// misuse), or a game on the platform's standard console through the consoles the command line
// stacks on it (a replay, a recording, a transcript, the screen-reader rendering), with the seed
// it names, the replay's, or the system's; or the kept game taken up again. Where the platform
// keeps games, the game is kept as it goes, and at a terminal the player is told of it. Errors
// and warnings go to `errors`, which is flushed after each; returns the exit status.
// `program_name` is the program's own name as the shell ran it, for the commands it names.
int run_program(const CommandLine& command_line, std::ostream& errors,
                std::string_view program_name = "cellbound");

// Clear, "That's not a valid command." (below the reason, when the failed step gave one), pause,
// clear: then the room screen of the current room.
Next invalid_command_fallback(Game& game, std::string_view reason = {});

}  // namespace cellbound
