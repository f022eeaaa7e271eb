#include "console/transcript_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

TEST(TranscriptConsoleTest, KeepsTheScreensWithEachTypedLineAfterItsPromptAndARuleAtEachClear) {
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
  EXPECT_EQ(console.prompt(""), "o");
  console.write("\nCommand: ");
  EXPECT_THROW(console.read_line(), EndOfInput);
  console.finish();
  const std::string rule = "\n" + std::string(transcript_rule) + "\n";
  EXPECT_EQ(file.str(), rule + "Your name:\n>Ann\n" + rule + "+Cell+\n\u2302 North:\n>\n" + rule +
                            "\nCommand: o\n\nCommand: ");
  // The player sees the game as without a transcript.
  EXPECT_EQ(terminal.size_requests(), 1);
  EXPECT_EQ(terminal.transcript(),
            "<clear>\nYour name:\n>Ann\n<clear>\n+Cell+\n\u2302 North:\n>\n<clear>\n"
            "\nCommand: o\n\nCommand: ");
}

// The transcript reads well in a pager: plain lines, whatever the game does at the window.
struct FormCase {
  const char* label;
  std::function<void(TranscriptConsole&)> play;
  std::string_view kept;  // what the file holds after the play
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.label; }

class TranscriptFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(TranscriptFormTest, HoldsNoControlCharacter) {
  const FormCase& c = GetParam();
  testing::ScriptedConsole terminal({"typed"});
  std::ostringstream file;
  TranscriptConsole console(terminal, file);
  c.play(console);
  EXPECT_EQ(file.str(), c.kept);
  // The player is shown all of it.
  EXPECT_NE(terminal.transcript().find("shown"), std::string::npos);
}

#define RULE "\n============================================================\n"

const FormCase forms[] = {
    {"AClearIsABlankLineAndARule",
     [](TranscriptConsole& c) {
       c.print("shown");
       c.clear();
       c.print("next");
     },
     "shown\n" RULE "next\n"},
    {"AClearAfterAnUnfinishedLineEndsItFirst",
     [](TranscriptConsole& c) {
       c.write("shown");
       c.clear();
     },
     "shown\n" RULE},
    {"ClearsWithNothingShownBetweenAreOneRule",
     [](TranscriptConsole& c) {
       c.print("shown");
       c.clear();
       c.clear();
       c.clear();
       c.print("next");
     },
     "shown\n" RULE "next\n"},
    {"ATabIsTheBlanksToItsStop",
     [](TranscriptConsole& c) {
       c.write("sh");
       c.print("own:\t1\nAgility\t\t - A\n\u2302 N:\tx");
     },
     "shown:  1\nAgility          - A\n\u2302 N:    x\n"},
    {"ANoticeForTheScreenIsLeftOut",
     [](TranscriptConsole& c) {
       c.print_as(Text::Notice, "This game reads best at 110 columns by 40 lines.");
       c.print_as(Text::Prose, "shown");
     },
     "shown\n"},
    {"LinesAddedForTheTranscriptAloneComeBelowIt",
     [](TranscriptConsole& c) {
       c.print("shown");
       c.write("Command: ");
       c.add_lines("Time played: 5 minutes");
     },
     "shown\nCommand: \nTime played: 5 minutes\n"},
};

#undef RULE

INSTANTIATE_TEST_SUITE_P(Forms, TranscriptFormTest, ::testing::ValuesIn(forms),
                         [](const auto& info) { return std::string(info.param.label); });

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
