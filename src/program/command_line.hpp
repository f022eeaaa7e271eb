#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace cellbound {

// What the program is asked to do by its arguments.
struct CommandLine {
  enum class Action {
    Play,     // no arguments: the game starts
    Help,     // --help, -h: the usage
    Version,  // --version
    Misuse,   // anything else: `error` says what, then the usage on standard error
  };
  Action action = Action::Play;
  std::string error;
  bool usage_follows = true;  // a misuse: the usage below the error, or else a pointer to it
  std::optional<std::uint64_t> seed;      // --seed N: the same seed and moves give the same game
  bool screen_reader = false;             // --screen-reader: the game told for listening
  std::optional<std::string> transcript;  // --transcript FILE: the session as plain text
  std::optional<std::string> record;      // --record FILE: the seed and every typed line
  std::optional<std::string> replay;      // --replay FILE: a recording played, then the keyboard
  // --replay-pace SECONDS: how long each replayed line shows at a terminal; 0: at once
  std::optional<std::chrono::milliseconds> replay_pace;
  bool continue_kept = false;  // --continue: the game kept by the last session
};

// Reads the arguments that follow the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

// "cellbound 1.0.0".
std::string version_line();
// What `--version` says after the version, as GNU programs do: "Copyright (c) 2026 the cellbound
// developers. License: MIT."
std::string copyright_line();
// What the game is, its flags and where saved games go, in one screen.
std::string usage();

// Answers every action but Play on the given streams; returns the exit status: 0, or 2 for a
// misuse.
int answer(const CommandLine& command_line, std::ostream& out, std::ostream& err);

}  // namespace cellbound
