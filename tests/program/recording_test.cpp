/*
 * Checks the text form of a recorded game and the two consoles built around it. Parsing yields a
 * variant that holds either a Recording or a sentence on what is wrong, so the tests check which
 * one is there before they read it. Typed lines go through a round trip from text to parser and
 * also back through TerminalConsole, since both must agree on where a line ends. The console tests
 * wrap a second console and compare what reaches it with what lands in a separate stream, the
 * recording file or the notices.
 */
#include "program/recording.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/terminal_console.hpp"
#include "core/errors.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::MatchesRegex;

TEST(RecordingTest, TheFirstLineNamesTheFormatTheVersionAndTheSeed) {
  // The regex must match the whole header, so this also pins that recording_header adds no line
  // feed; whoever writes a recording appends it.
  EXPECT_THAT(recording_header(42),
              MatchesRegex("cellbound-recording 1 version [0-9]+\\.[0-9]+\\.[0-9]+ seed 42"));
}

// Every line the game can read comes back from a recording as it was, read as the game reads
// any line: blanks, an empty line, carriage returns, a line cut at the longest a line can be.
TEST(RecordingTest, EveryTypedLineReplaysExactly) {
  // The last two samples are each bound + 1 bytes long, the second with a carriage return as its
  // final byte, so a reader that kept only bound bytes would fail on both.
  const std::size_t bound = Console::max_line_bytes;
  const std::vector<std::string> typed = {
      "Ann",
      "",
      " i",
      "E ",
      "\t",
      "ends in a return\r",
      "two returns\r\r",
      "\r",
      "caf\xc3\xa9",
      std::string(bound + 1, 'x'),
      std::string(bound, 'y') + "\r",
  };
  std::string text = recording_header(7) + "\n";
  for (const std::string& line : typed) text += recording_line(line);

  const auto parsed = parse_recording(text);
  // The message after << is evaluated only when the assertion fails, so std::get does not throw on
  // a good parse.
  ASSERT_TRUE(std::holds_alternative<Recording>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<Recording>(parsed).seed, 7u);
  EXPECT_EQ(std::get<Recording>(parsed).lines, typed);

  // The game's own console reads the recorded lines back the same.
  std::istringstream in(text.substr(text.find('\n') + 1));
  std::ostringstream out;
  TerminalConsole console(in, out, Display::Plain, false);
  for (const std::string& line : typed) EXPECT_EQ(console.read_line(), line);
  // The line feed that closes the last recorded line must not yield one more, empty line.
  EXPECT_THROW(console.read_line(), EndOfInput);
}

TEST(RecordingTest, ARecordingEditedWithWindowsLineEndsReplaysTheSame) {
  // One carriage return before each line feed is dropped, the blank line still counts as a line,
  // and the final "1" counts although no line feed follows it.
  const auto parsed = parse_recording("cellbound-recording 1 version 0.1.0 seed 3\r\nAnn\r\n\r\n1");
  ASSERT_TRUE(std::holds_alternative<Recording>(parsed));
  const Recording& recording = std::get<Recording>(parsed);
  EXPECT_EQ(recording.version, "0.1.0");
  EXPECT_EQ(recording.seed, 3u);
  EXPECT_EQ(recording.lines, (std::vector<std::string>{"Ann", "", "1"}));
}

struct DamageCase {
  const char* label;
  std::string text;
  std::string what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase; failures then show the label.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedRecordingTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordingTest, SaysWhatIsWrong) {
  const auto parsed = parse_recording(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), GetParam().what);
}

const std::string not_the_format =
    "its first line is not \"cellbound-recording 1 version V seed N\"";

// Each text breaks one rule, and the wording shows which check answers. Two spaces after "version"
// leave an empty version, which is refused. 18446744073709551616 is 2^64, one more than an
// unsigned 64-bit seed can hold. An escape byte quoted from the file comes back as "?", so the
// message cannot clear the terminal that shows it.
const DamageCase damage_cases[] = {
    {"Empty", "", "it is empty"},
    {"Moves", "Ann\n\n2\n", "its first line does not begin with \"cellbound-recording\""},
    {"Transcript", "cellbound 1.0.0 transcript, seed 1, 2031-03-04 05:06:07 UTC\n",
     "its first line does not begin with \"cellbound-recording\""},
    {"NoSeed", "cellbound-recording 1 version 1.0.0\nAnn\n", not_the_format},
    {"KeysSwapped", "cellbound-recording 1 seed 4 version 1.0.0\n", not_the_format},
    {"NoVersion", "cellbound-recording 1 version  seed 4\n", not_the_format},
    {"MoreWords", "cellbound-recording 1 version 1.0.0 seed 4 more\n", not_the_format},
    {"OtherFormat", "cellbound-recording 2 version 1.0.0 seed 4\n",
     "it is in format 2, and this version plays format 1"},
    {"OtherFormatShownSafely", "cellbound-recording \x1b[2J version 1.0.0 seed 4\n",
     "it is in format ?[2J, and this version plays format 1"},
    {"SeedNotANumber", "cellbound-recording 1 version 1.0.0 seed four\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
    {"SeedNegative", "cellbound-recording 1 version 1.0.0 seed -4\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
    {"SeedTooLarge", "cellbound-recording 1 version 1.0.0 seed 18446744073709551616\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
};

// Labels become part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedRecordingTest, ::testing::ValuesIn(damage_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RecordingConsoleTest, KeepsEveryLineReadThroughItAndNothingElse) {
  testing::ScriptedConsole terminal({"Ann", "", "o\r"});
  std::ostringstream file;
  RecordingConsole console(terminal, file);
  console.print("Your name:");
  console.prompt(">");
  console.clear();
  // The pause takes the script's empty line, and that line is recorded too; left out, a replay
  // would be one line off from here on.
  console.pause();
  console.read_line();
  EXPECT_THROW(console.read_line(), EndOfInput);
  // "o\r" is stored as "o\r\r\n": the extra carriage return is the one a reader drops, so the
  // typed one survives. The read that ended in EndOfInput added nothing.
  EXPECT_EQ(file.str(), "Ann\n\no\r\r\n");
  EXPECT_EQ(terminal.transcript(), "Your name:\n>Ann\n<clear>\n>\no\r\n");
}

TEST(ReplayConsoleTest, PlaysTheRecordedLinesThenHandsOverToTheKeyboard) {
  testing::ScriptedConsole keyboard({"typed"});
  std::ostringstream notices;
  ReplayConsole console(keyboard, {"Ann", "1"}, false, notices);
  EXPECT_EQ(console.prompt(">"), "Ann");
  EXPECT_EQ(console.prompt("\nCommand: "), "1");
  EXPECT_EQ(console.lines_left(), 0u);
  EXPECT_EQ(console.prompt("\nCommand: "), "typed");
  // The keyboard's end of input passes through the replay to the caller.
  EXPECT_THROW(console.read_line(), EndOfInput);
  // Into a pipe the replayed lines show no more than typed lines would.
  EXPECT_EQ(keyboard.transcript(), ">\nCommand: \nCommand: typed\n");
  EXPECT_EQ(notices.str(), "");
}

TEST(ReplayConsoleTest, OnATerminalShowsEachLineAndTellsWhenTheKeyboardTakesOver) {
  std::istringstream typed("3\n");
  std::ostringstream screen;
  TerminalConsole terminal(typed, screen, Display::Plain, true);
  std::ostringstream notices;
  ReplayConsole console(terminal, {"Ann", "1"}, true, notices);
  console.print("Your name:");
  EXPECT_EQ(console.prompt(">"), "Ann");
  console.clear();
  console.print("+Cell+");
  EXPECT_EQ(console.prompt("\nCommand: "), "1");
  EXPECT_EQ(console.prompt("\nCommand: "), "3");
  // Replayed answers are written out with a line feed ("1\n"), while the typed "3" is not, since a
  // terminal shows typing itself. The third prompt appears twice, the second time without its
  // leading line feed, so that it stands again below the notice.
  EXPECT_EQ(screen.str(), "Your name:\n>Ann\n\f+Cell+\n\nCommand: 1\n\nCommand: Command: ");
  EXPECT_EQ(notices.str(),
            "\ncellbound: the recording ends here; the game goes on at the keyboard.\n");
}

}  // namespace
}  // namespace cellbound
