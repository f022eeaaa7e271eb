#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/console.hpp"
#include "core/random.hpp"
#include "saves/save_record.hpp"

namespace cellbound {

class GameKeeper;
class SessionTally;
class UndoHistory;

// The exit status of a game ended by a fault of the program itself (EX_SOFTWARE).
inline constexpr int internal_error_status = 70;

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

}  // namespace cellbound
