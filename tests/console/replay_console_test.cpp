/*
 * Plays recorded lines to a game as if they were typed, then checks the change to the console
 * beneath once they run out. The recorded lines come out of a checked text, what the player would
 * see goes to the keyboard's console, and the news of the change goes to a separate stream. The
 * third constructor argument decides whether replayed lines and that news are shown.
 */
#include "console/replay_console.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "console/recording.hpp"
#include "console/terminal_console.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

const std::string seed7_header = "cellbound-recording 1 version 1.0.0 seed 7\n";

// The text must be a sound recording: for a damaged one std::get throws, and the test fails at
// that point.
RecordedLines recorded(const std::string& text) {
  const auto checked = check_recording(source_of(text));
  return RecordedLines(source_of(text), std::get<RecordingSummary>(checked).end);
}

TEST(ReplayConsoleTest, PlaysTheRecordedLinesThenHandsOverToTheKeyboard) {
  testing::ScriptedConsole keyboard({"typed"});
  std::ostringstream notices;
  const std::string text = seed7_header + "Ann\n1\n";
  ReplayConsole console(keyboard, recorded(text), false, notices);
  EXPECT_EQ(console.prompt(">"), "Ann");
  EXPECT_EQ(console.prompt("\nCommand: "), "1");
  // Using up the last recorded line does not hand over yet; that happens at the next prompt, which
  // finds none left.
  EXPECT_FALSE(console.handed_over());
  EXPECT_EQ(console.prompt("\nCommand: "), "typed");
  EXPECT_TRUE(console.handed_over());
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
  const std::string text = seed7_header + "Ann\n1\n";
  ReplayConsole console(terminal, recorded(text), true, notices);
  console.print("Your name:");
  EXPECT_EQ(console.prompt(">"), "Ann");
  console.clear();
  console.print("+Cell+");
  EXPECT_EQ(console.prompt("\nCommand: "), "1");
  EXPECT_EQ(console.prompt("\nCommand: "), "3");
  // The last prompt appears twice: once before the recording is found to be over, and again,
  // without its leading line break, below the notice. The "3" is missing because a terminal itself
  // shows what is typed.
  EXPECT_EQ(screen.str(), "Your name:\n>Ann\n\f+Cell+\n\nCommand: 1\n\nCommand: Command: ");
  EXPECT_EQ(notices.str(),
            "\ncellbound: the recording ends here; the game goes on at the keyboard.\n");
}

// A replayed line is shown as printable text: a recording's escape sequences never reach the
// terminal, though the game reads the lines as they were typed.
TEST(ReplayConsoleTest, ShowsNoControlCharacterOfALine) {
  std::istringstream typed("");
  std::ostringstream screen;
  TerminalConsole terminal(typed, screen, Display::Plain, true);
  std::ostringstream notices;
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {"\x1b[31mRED\x1b[0m", "?[31mRED?[0m"},
      {"\x1b]0;PWNED\x1b\\", "?]0;PWNED?\\"},
      {"\xc2\x9b"
       "2J\xc2\x9d"
       "0;x\xc2\x9c",
       "?2J?0;x?"},
      {"tab\tand return\r", "tab?and return?"},
  };
  std::string text = seed7_header;
  // The last line ends in a return, which would be lost if it were joined with a bare line break
  // here.
  for (const auto& row : cases) text += recording_line(row.line);
  ReplayConsole console(terminal, recorded(text), true, notices);
  std::string shown;
  for (const auto& row : cases) {
    EXPECT_EQ(console.prompt(">"), row.line);
    shown += ">" + row.shown + "\n";
  }
  EXPECT_EQ(screen.str(), shown);
}

}  // namespace
}  // namespace cellbound
