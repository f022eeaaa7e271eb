#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/console.hpp"

// What each platform gives the program; CMake builds the one folder of the system it builds
// for (posix/, windows/). Only the program's entry point uses these: the game itself is handed
// the console and the chance.
namespace cellbound {

// This process's standard output, as the program writes it. Made ready on the first call: a
// reader that has gone away then makes a write fail instead of ending the process.
std::ostream& standard_output();

// Writes out what standard output still holds: nothing, or why some of the output could not be
// written (broken_pipe when the reader has gone).
std::error_code finish_standard_output();

// The console on this process's standard input and output.
Console& standard_console();

// A seed for a game nobody asked to repeat.
std::uint64_t seed_from_system();

// Whether a player types at a terminal (a console window on Windows): standard input is one.
bool input_is_terminal();

// Whether the game is shown in a terminal's window (a console window on Windows), whose width
// its lines are fitted to: not a pipe, a file or the page, which lays out its own lines.
bool shown_in_a_window();

// Whether the program's standard error is shown in a terminal's window too, so that its lines
// are fitted as the game's are: not when it goes to a file or a pipe.
bool errors_shown_in_a_window();

// Waits up to `time` for the player to press Enter at the terminal, and drops what was typed:
// whether Enter was pressed. At once false where the input is no terminal.
bool enter_pressed_within(std::chrono::milliseconds time);

// Whether this session keeps its game for `cellbound --continue`: a player at a terminal or in
// the page, never a game played from a pipe or a file.
bool keeps_game();

// The folder of the kept game: "cellbound" in the user's state folder as the environment names
// it ($XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows). Nothing when the
// environment names none that can be used.
std::optional<std::filesystem::path> kept_game_folder();

// The kept game belongs to one running game at a time: the one that holds the lock on
// kept_game_lock_name in the kept game's folder (which must exist). The system lets go of it when
// the game's process ends, however it ends, so no lock outlives its game; the file itself stays.
inline constexpr std::string_view kept_game_lock_name = "kept.lock";

struct KeptGameLock {
  enum class Held {
    ByThisGame,  // this game keeps the kept game until it ends
    Elsewhere,   // another running game holds it
    Failed,      // the lock cannot be taken at all: `failure` says why in a few words
  };
  Held held = Held::Failed;
  std::string failure;
};

// Takes the kept game's lock for the rest of this process, without waiting for it.
KeptGameLock lock_kept_game(const std::filesystem::path& folder);

// Lets go of the lock again, when this game only looked whether the kept game was free.
void unlock_kept_game();

// From now on a hang-up of the terminal ends the game as the end of input does, rather than
// killing the program on the spot: the game reads no further and the program ends cleanly.
void end_game_on_hang_up();

// Whether the terminal has hung up.
bool hung_up();

// The exit status after a hang-up, as a shell reports a program that a hang-up ended.
inline constexpr int hang_up_status = 129;

// From now on Ctrl-C at the terminal ends the game as a hang-up does: noted, and the read that
// waits interrupted, so that the game reads no further and the program ends cleanly. Where the
// system ends a program at Ctrl-C by itself (Windows), nothing changes.
void end_game_on_interrupt();

// Whether Ctrl-C has been pressed since.
bool interrupted();

// The exit status after Ctrl-C, as a shell reports a program that Ctrl-C ended.
inline constexpr int interrupt_status = 130;

// Ends the program as Ctrl-C ends one, once everything is written, so that whatever ran it (a
// shell's loop, make) stops as well; returns only where the system has no such end.
void end_as_interrupted();

// From now on a write that a file-size limit stops fails (EFBIG) as a write to a full disk does,
// rather than the system ending the program: each file then fails as its writer says.
void fail_writes_at_file_size_limit();

}  // namespace cellbound
