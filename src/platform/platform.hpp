#pragma once

#include <cstdint>

#include "core/console.hpp"

// What each platform gives the program; CMake builds the one folder of the system it builds
// for (posix/, windows/). Only the program's entry point uses these: the game itself is handed
// the console and the chance.
namespace cellbound {

// The console on this process's standard input and output.
Console& standard_console();

// A seed for a game nobody asked to repeat.
std::uint64_t seed_from_system();

}  // namespace cellbound
