#include "console/transcript_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "core/errors.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::MatchesRegex;

TEST(TranscriptConsoleTest, TheFirstLineNamesTheVersionTheSeedAndTheDate) {
  using namespace std::chrono;
  const sys_seconds when = sys_days{year{2031} / March / 4} + hours{5} + minutes{6} + seconds{7};
  EXPECT_THAT(transcript_header(18446744073709551615u, when),
              MatchesRegex("cellbound [0-9]+\\.[0-9]+\\.[0-9]+ transcript, "
                           "seed 18446744073709551615, 2031-03-04 05:06:07 UTC"));
}

TEST(TranscriptConsoleTest, KeepsTheScreensAsAPipeShowsThemWithEachTypedLineAfterItsPrompt) {
  testing::ScriptedConsole terminal({"Ann", "", "o"});
  std::ostringstream file;
  TranscriptConsole console(terminal, file);
  console.set_size();
  console.clear();
  console.print("Your name:");
  EXPECT_EQ(console.prompt(">"), "Ann");
  console.clear();
  console.print("+Cell+\n\u2302 North:");
  console.pause();
  console.clear();
  console.write("\nCommand: ");
  EXPECT_EQ(console.read_line(), "o");
  console.write("\nCommand: ");
  EXPECT_THROW(console.read_line(), EndOfInput);
  console.finish();
  EXPECT_EQ(file.str(),
            "\fYour name:\n>Ann\n\f+Cell+\n\u2302 North:\n>\n\f\nCommand: o\n\nCommand: ");
  // The player sees the game as without a transcript.
  EXPECT_EQ(terminal.size_requests(), 1);
  EXPECT_EQ(terminal.transcript(),
            "<clear>\nYour name:\n>Ann\n<clear>\n+Cell+\n\u2302 North:\n>\n<clear>\n"
            "\nCommand: o\n\nCommand: ");
}

// A typed line goes into the transcript as printable text: a recording replayed into a
// transcript leaves no escape sequence in it for a later `cat` to act on.
TEST(TranscriptConsoleTest, KeepsTypedLinesAsPrintableText) {
  testing::ScriptedConsole terminal({"\x1b[31mRED",
                                     "\xc2\x9b"
                                     "2J"});
  std::ostringstream file;
  TranscriptConsole console(terminal, file);
  EXPECT_EQ(console.prompt(">"), "\x1b[31mRED");
  EXPECT_EQ(console.prompt(">"),
            "\xc2\x9b"
            "2J");
  EXPECT_EQ(file.str(), ">?[31mRED\n>?2J\n");
}

// A file that can no longer be written is told of once, when the game next waits for a line,
// and the game goes on as before.
TEST(TranscriptConsoleTest, AFileThatFailsIsToldOnceAndTheGameGoesOn) {
  testing::ScriptedConsole terminal({"Ann", "", "o"});
  std::ostringstream file;
  int told = 0;
  TranscriptConsole console(terminal, file, [&told] { ++told; });
  console.print("Your name:");
  EXPECT_EQ(told, 0);
  file.setstate(std::ios::badbit);  // as a full disk leaves it
  console.clear();
  EXPECT_EQ(told, 0);
  EXPECT_EQ(console.prompt(">"), "Ann");
  EXPECT_EQ(told, 1);
  console.clear();
  console.pause();
  EXPECT_EQ(console.prompt("\nCommand: "), "o");
  console.finish();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(terminal.transcript(), "Your name:\n<clear>\n>Ann\n<clear>\n>\n\nCommand: o\n");
}

// At a terminal, the prompt being answered shows again below what was said.
TEST(TranscriptConsoleTest, AtATerminalTheFailureIsToldBelowThePrompt) {
  testing::ScriptedConsole terminal({"o"});
  std::ostringstream file;
  TranscriptConsole console(
      terminal, file, [&terminal] { terminal.write("<told>\n"); }, true);
  file.setstate(std::ios::badbit);
  console.clear();
  console.print("+Cell+");
  EXPECT_EQ(console.prompt("\nCommand: "), "o");
  EXPECT_EQ(terminal.transcript(), "<clear>\n+Cell+\n\nCommand: <told>\nCommand: o\n");
}

}  // namespace
}  // namespace cellbound
