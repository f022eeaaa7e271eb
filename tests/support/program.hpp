#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cellbound::testing {

// How a run of the real program went: what it wrote to standard output and standard error, and
// its exit status.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 and the signal as a shell reports it
};

// Where the program's standard output goes.
enum class Output {
  Pipe,        // read by the test
  ClosedPipe,  // a pipe whose reader has gone before the program starts
  FullDisk,    // /dev/full: every write fails with ENOSPC
  // read by the test, with standard error in the same pipe, in the order they were written
  PipeWithErrors,
};

// Where the program's standard input comes from.
enum class Input {
  File,      // a file that holds the input
  Keyboard,  // a terminal on which the input is typed, then Ctrl-D
};

// Runs the game's binary in the working directory, with its input from a file (or typed at a
// terminal) and its output into a pipe. With a read limit, the pipe is closed once that many
// bytes have come through, as `| head -c N` would.
Outcome run_game(const std::vector<std::string>& arguments, const std::string& input = "",
                 std::optional<std::size_t> read_limit = std::nullopt, Output output = Output::Pipe,
                 Input from = Input::File);

// Runs the game's binary in the working directory as `cellbound ARGUMENTS < input >> output`
// would: its standard input and output the files of those names (the output added to), its
// standard error read.
Outcome run_game_on_files(const std::vector<std::string>& arguments, const std::string& input,
                          const std::string& output);

}  // namespace cellbound::testing
