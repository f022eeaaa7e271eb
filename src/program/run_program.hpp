#pragma once

#include <ostream>
#include <string_view>

#include "program/command_line.hpp"

namespace cellbound {

// The program as its command line asks: an answer that needs no game (the usage, the version, a
// misuse), or a game on the platform's standard console through the consoles the command line
// stacks on it (a replay, a recording, a transcript, the screen-reader rendering), with the seed
// it names, the replay's, or the system's; or the kept game taken up again. Where the platform
// keeps games, the game is kept as it goes, and at a terminal the player is told of it. Errors
// and warnings go to `errors`, which is flushed after each; returns the exit status.
// `program_name` is the program's own name as the shell ran it, for the commands it names.
int run_program(const CommandLine& command_line, std::ostream& errors,
                std::string_view program_name = "cellbound");

}  // namespace cellbound
