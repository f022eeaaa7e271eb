#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "program/command_line.hpp"
#include "program/recording.hpp"

namespace cellbound {

// The files that the command line names, opened before the game starts, so that a name that
// cannot be used stops the game before it begins rather than losing it later.
struct PlayFiles {
  std::ofstream transcript;  // open for appending when a transcript is asked for
  std::ofstream recording;   // open, emptied, when a recording is asked for
  std::optional<Recording> replay;
  std::vector<std::string> warnings;  // for standard error, before the game starts
};

// The recordings this game reads are far smaller; a larger file is not one.
inline constexpr std::size_t largest_recording_bytes = 64 * 1024 * 1024;

// Opens the files, or gives the one line that says why one cannot be used ("cannot write the
// transcript to 'x': Permission denied"). The recording to replay is read whole first, so that
// the same file can be recorded anew. Files written flush every write.
std::variant<std::unique_ptr<PlayFiles>, std::string> open_play_files(const CommandLine& asked);

}  // namespace cellbound
