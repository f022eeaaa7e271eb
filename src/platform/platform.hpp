#pragma once

#include <cstdint>
#include <ostream>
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

}  // namespace cellbound
