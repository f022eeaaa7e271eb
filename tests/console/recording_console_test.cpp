/*
 * Runs a RecordingConsole between a scripted terminal and a stream, and compares what each of them
 * ends up holding. Prompts, pauses and plain reads all take their line from the terminal, and the
 * line goes into the stream before the game sees the next one.
 */
#include "console/recording_console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <system_error>

#include "console/output_buffer.hpp"
#include "core/errors.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

TEST(RecordingConsoleTest, KeepsEveryLineReadThroughItAndNothingElse) {
  testing::ScriptedConsole terminal({"Ann", "", "o\r"});
  std::ostringstream file;
  RecordingConsole console(terminal, file);
  console.print("Your name:");
  console.prompt(">");
  console.clear();
  console.pause();
  console.read_line();
  EXPECT_THROW(console.read_line(), EndOfInput);
  // The line that itself ends in a return is written with a second one before the break, because
  // reading a recording drops one return there.
  EXPECT_EQ(file.str(), "Ann\n\no\r\r\n");
  EXPECT_EQ(terminal.transcript(), "Your name:\n>Ann\n<clear>\n>\no\r\n");
}

TEST(RecordingConsoleTest, LeavesOutTheLinesAlreadyInTheFile) {
  testing::ScriptedConsole terminal({"Ann", "", "1", "2"});
  std::ostringstream file;
  int read = 0;
  // The function is asked at each read; true for "Ann" and the empty line keeps both out of the
  // file.
  RecordingConsole console(terminal, file, [&read] { return ++read <= 2; });
  for (int i = 0; i < 4; ++i) console.read_line();
  EXPECT_EQ(file.str(), "1\n2\n");
}

// Once the file fails (a full disk) the game ends as at the end of its input, and no further
// line is read that would go unrecorded.
TEST(RecordingConsoleTest, AFileThatFailsEndsTheGame) {
  testing::ScriptedConsole terminal({"Ann", "", "1"});
  std::size_t room = 4;  // "Ann" and its line break
  WriteStream file([&room](const char*, std::size_t size) -> ssize_t {
    if (room == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t taken = std::min(room, size);
    room -= taken;
    return static_cast<ssize_t>(taken);
  });
  // Flushing after each output makes the failure show at the line that caused it.
  file.stream() << std::unitbuf;
  RecordingConsole console(terminal, file.stream());
  EXPECT_EQ(console.read_line(), "Ann");
  EXPECT_THROW(console.read_line(), EndOfInput);
  EXPECT_THROW(console.read_line(), EndOfInput);
  // The empty line was read before its write failed; the third call throws without taking "1".
  EXPECT_EQ(terminal.lines_left(), 1u);
  EXPECT_EQ(file.finish(), std::errc::no_space_on_device);
}

}  // namespace
}  // namespace cellbound
