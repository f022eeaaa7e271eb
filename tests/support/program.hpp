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
};

// Runs the game's binary in the working directory, with its input from a file and its output
// into a pipe. With a read limit, the pipe is closed once that many bytes have come through, as
// `| head -c N` would.
Outcome run_game(const std::vector<std::string>& arguments, const std::string& input = "",
                 std::optional<std::size_t> read_limit = std::nullopt,
                 Output output = Output::Pipe);

}  // namespace cellbound::testing
