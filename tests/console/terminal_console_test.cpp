/*
 * Runs a TerminalConsole on string streams and compares the exact bytes it writes and the lines it
 * hands back. The same calls give escape sequences on a terminal and form feeds or nothing in a
 * pipe or file, so cases name the display they use. Tables cover the window size and the way the
 * last line is ended. Near the end a whole Game is put on the console, to show that closed output
 * and overlong input are also handled by the game that runs on top of it.
 */
#include "console/terminal_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "content/world_content.hpp"
#include "core/errors.hpp"
#include "program/play.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A console on string streams, as the game would drive it on a terminal or into a file.
struct StreamConsole {
  explicit StreamConsole(Display display, std::string input = "", bool echoed = false)
      : in(std::move(input)), console(in, out, display, echoed) {}
  // Both streams come before the console, which is built with references to them; members are
  // initialised in this order whatever the constructor's list says.
  std::istringstream in;
  std::ostringstream out;
  TerminalConsole console;
};

TEST(TerminalConsoleTest, OnATerminalAClearKeepsTheScrollback) {
  StreamConsole terminal(Display::Terminal);
  terminal.console.clear();
  // The first sequence moves the cursor to the top left corner and the second erases the visible
  // screen. The one ruled out below would erase the lines scrolled out of view as well.
  EXPECT_EQ(terminal.out.str(), "\x1b[H\x1b[2J");
  EXPECT_THAT(terminal.out.str(), Not(HasSubstr("\x1b[3J")));
}

TEST(TerminalConsoleTest, OnATerminalTheSizeIsAskedFor) {
  StreamConsole terminal(Display::Terminal);
  terminal.console.set_size();
  // The sequence names the lines before the columns: 40 lines of 110 columns.
  EXPECT_EQ(terminal.out.str(), "\x1b[8;40;110t");
}

// The window's size as a system would report it, call by call: a resize shows on the next call.
struct WindowSizeCase {
  const char* name;
  Display display;
  std::vector<std::optional<Console::WindowSize>> reported;  // what the system says, in turn
  std::vector<std::optional<Console::WindowSize>> expected;  // what the console tells
};

// Each row plays a series of calls on one console, so a size remembered from an earlier call would
// show up as a wrong answer.
class WindowSizeTest : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(WindowSizeTest, IsReadAnewAtEachCallOnATerminalOnly) {
  const WindowSizeCase& row = GetParam();
  std::size_t calls = 0;
  std::istringstream in;
  std::ostringstream out;
  // Stands in for the system's answer. The counter moves on only when the console really asks, and
  // once the list is used up the answer is that the size is unknown.
  const TerminalConsole console(in, out, row.display, false, [&] {
    return calls < row.reported.size() ? row.reported[calls++] : std::nullopt;
  });
  std::vector<std::optional<Console::WindowSize>> told;
  for (std::size_t i = 0; i < row.expected.size(); ++i) told.push_back(console.window_size());
  ASSERT_EQ(told.size(), row.expected.size());
  for (std::size_t i = 0; i < told.size(); ++i) {
    SCOPED_TRACE(i);
    // Must stop the test on a mismatch, since the lines below read both values and one of them
    // would be empty.
    ASSERT_EQ(told[i].has_value(), row.expected[i].has_value());
    if (!told[i]) continue;
    EXPECT_EQ(told[i]->columns, row.expected[i]->columns);
    EXPECT_EQ(told[i]->lines, row.expected[i]->lines);
  }
  EXPECT_EQ(out.str(), "");  // reading the size writes nothing
}

using Size = Console::WindowSize;
// A size is told only on a terminal and only if both numbers are above zero: {0, 24} and {80, 0}
// count as unknown. Neither a failed answer nor a zero is remembered, so {100, 30} on the fourth
// call comes through. In a pipe the reported sizes are ignored.
INSTANTIATE_TEST_SUITE_P(
    TerminalConsoleTest, WindowSizeTest,
    ::testing::Values(WindowSizeCase{"ResizedBetweenScreens",
                                     Display::Terminal,
                                     {Size{80, 24}, Size{110, 40}, Size{60, 20}},
                                     {Size{80, 24}, Size{110, 40}, Size{60, 20}}},
                      WindowSizeCase{"IntoAPipeOrAFileNever",
                                     Display::Plain,
                                     {Size{80, 24}, Size{200, 50}},
                                     {std::nullopt, std::nullopt}},
                      WindowSizeCase{"ASystemThatCannotTell",
                                     Display::Terminal,
                                     {std::nullopt, Size{80, 24}},
                                     {std::nullopt, Size{80, 24}}},
                      WindowSizeCase{"ATerminalThatReportsZero",
                                     Display::Terminal,
                                     {Size{0, 0}, Size{0, 24}, Size{80, 0}, Size{100, 30}},
                                     {std::nullopt, std::nullopt, std::nullopt, Size{100, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalConsoleTest, WithoutAWayToReadTheSizeATerminalTellsNone) {
  // StreamConsole passes no function for the size, so the console has nothing to ask.
  StreamConsole terminal(Display::Terminal);
  EXPECT_FALSE(terminal.console.window_size().has_value());
}

TEST(TerminalConsoleTest, IntoAFileNoEscapeIsWrittenAndAClearIsAFormFeed) {
  StreamConsole plain(Display::Plain, "Ann\n");
  plain.console.set_size();
  plain.console.clear();
  plain.console.print("Your name:");
  EXPECT_EQ(plain.console.prompt(">"), "Ann");
  plain.console.clear();
  plain.console.print("+Cell+\t\xe2\x8c\x82");
  plain.console.write("\nCommand: ");
  plain.console.finish();
  // Asking for a size left no trace, and each clear is one form feed, even before any text. The
  // typed name is not in the output, so the second form feed follows the ">" directly. Tabs and
  // UTF-8 bytes pass unchanged.
  EXPECT_EQ(plain.out.str(), "\fYour name:\n>\f+Cell+\t\xe2\x8c\x82\n\nCommand: ");
}

TEST(TerminalConsoleTest, BothDisplaysShowTheSameTextBetweenClears) {
  StreamConsole terminal(Display::Terminal), plain(Display::Plain);
  for (StreamConsole* console : {&terminal, &plain}) {
    console->console.print("That's not a valid command.");
    console->console.write(">");
  }
  EXPECT_EQ(terminal.out.str(), plain.out.str());
}

// How the last screen was left, and whether the game's end adds a line break for the shell.
struct FinishCase {
  const char* label;
  Display display;
  bool echoed;
  bool reads;  // the game read a line after its last output
  const char* last_output;
  const char* expected;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.label; }

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, EndsTheLastLineOnlyOnATerminal) {
  const FinishCase& c = GetParam();
  // The input always holds a line, also for rows that do not read it, so nothing but the read
  // itself differs.
  StreamConsole console(c.display, "y\n", c.echoed);
  console.console.write(c.last_output);
  if (c.reads) console.console.read_line();
  console.console.finish();
  EXPECT_EQ(console.out.str(), c.expected);
}

const FinishCase finish_cases[] = {
    {"AfterAPromptAtTheEndOfInput", Display::Terminal, true, false, "\nCommand: ", "\nCommand: \n"},
    {"AfterAFullLine", Display::Terminal, true, false, "You died.\n", "You died.\n"},
    {"AfterAClear", Display::Terminal, true, false, "", ""},
    {"AfterATypedLineTheTerminalShowed", Display::Terminal, true, true,
     "\nCommand: ", "\nCommand: "},
    {"AfterALineReadFromAFile", Display::Terminal, false, true, "\nCommand: ", "\nCommand: \n"},
    {"NeverIntoAFile", Display::Plain, false, false, "\nCommand: ", "\nCommand: "},
};

// On a terminal a line break is added only if the cursor would be left in the middle of a line.
// After "\nCommand: " with nothing read it is needed. After an echoed line the user's Enter has
// already moved the cursor, but a line read from a file moves nothing, so there the break is
// added.
INSTANTIATE_TEST_SUITE_P(Endings, FinishTest, ::testing::ValuesIn(finish_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TerminalConsoleTest, ReadsLinesWithoutTheirLineBreaksUntilTheInputEnds) {
  // A carriage return before the line break is dropped, but blanks round the text are kept. The
  // last line has no line break and still counts as a line; only the read after it throws.
  StreamConsole console(Display::Plain, "first\r\n\n  second \nlast");
  EXPECT_EQ(console.console.read_line(), "first");
  EXPECT_EQ(console.console.read_line(), "");
  EXPECT_EQ(console.console.read_line(), "  second ");
  EXPECT_EQ(console.console.read_line(), "last");
  EXPECT_THROW(console.console.read_line(), EndOfInput);
}

TEST(TerminalConsoleTest, ALongLineIsReadToItsEndButOnlyItsStartIsKept) {
  // Taken from the console's own constant, so the case follows if the bound changes.
  const std::size_t bound = Console::max_line_bytes;
  const std::string whole(bound, 'a');
  const std::string too_long = std::string(bound, 'b') + "c\r";
  const std::string far_too_long(5 * bound, 'd');
  StreamConsole console(Display::Plain,
                        whole + "\r\n" + too_long + "\n" + far_too_long + "\nnext\n");
  EXPECT_EQ(console.console.read_line(), whole);
  // One byte more than the bound: every screen sees a line too long to be anything valid.
  EXPECT_EQ(console.console.read_line(), std::string(bound, 'b') + "c");
  // Of five times the bound, the bound plus one byte is kept and the rest is read and dropped.
  // Otherwise the remainder would turn up as further lines in place of "next".
  EXPECT_EQ(console.console.read_line(), std::string(bound + 1, 'd'));
  EXPECT_EQ(console.console.read_line(), "next");
}

// Output that nobody reads any more, as when the reader of a pipe has gone.
class ClosedBuffer : public std::streambuf {
 protected:
  // Returning end of file makes the stream mark itself as bad. The buffer has no space of its own,
  // so the first character already ends up here.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(TerminalConsoleTest, AClosedOutputEndsTheGameWithStatusZero) {
  ClosedBuffer closed;
  std::ostream out(&closed);
  std::string lines;
  // Leaves plenty of input for the game to go on with, so that stopping early can be told from
  // running out of lines.
  for (int i = 0; i < 1000; ++i) lines += "l\n\n";
  std::istringstream in("Ann\n\n" + lines);
  TerminalConsole console(in, out, Display::Plain, false);
  testing::ScriptedRandom random;
  Game game(console, random, build_world());
  // A failed write is reported with the same exception as the end of input, so a game can end the
  // same way for both.
  EXPECT_THROW(console.print("Your name:"), EndOfInput);
  run(game);
  // The game stopped at once instead of playing on into the void.
  std::string rest;
  // The input holds no null character, so this takes all that is left, line breaks included.
  std::getline(in, rest, '\0');
  // Even the name is still unread: the game gave up at its first output, before it asked for a
  // line.
  EXPECT_THAT(rest, StartsWith("Ann\n\nl\n"));
  console.finish();  // nothing to end, and no exception either
}

// The whole game on a console fed from a stream: an overlong line is answered as invalid input.
TEST(TerminalConsoleTest, AnOverlongLineIsRefusedByTheNamePromptAndTheRoomScreen) {
  const std::string flood(3 * Console::max_line_bytes, 'n');
  // Five lines: an overlong name, a valid one, an empty line, an overlong line for the room screen
  // and another empty one.
  std::istringstream in(flood + "\nAnn\n\n" + flood + "\n\n");
  std::ostringstream out;
  TerminalConsole console(in, out, Display::Plain, false);
  testing::ScriptedRandom random;
  Game game(console, random, build_world());
  run(game);
  // The first line was refused as a whole, not cut down to a name of allowed length.
  EXPECT_EQ(game.hero().name, "Ann");
  EXPECT_THAT(out.str(),
              HasSubstr("Your name:\n>That name is too long. Please type another.\n>\f"));
  EXPECT_THAT(out.str(), HasSubstr("\fThat's not a valid command.\n>"));
  // Limits the whole output, which would catch a game that answers one long line over and over.
  EXPECT_LT(out.str().size(), 10000u);
}

}  // namespace
}  // namespace cellbound
