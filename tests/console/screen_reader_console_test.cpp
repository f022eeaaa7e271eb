/*
 * Drives a ScreenReaderConsole over scripted, transcript and terminal consoles and compares the
 * text that comes out beneath it. Frames, rules and drawings turn into words or vanish, and a
 * clear turns into one blank line. That line is written only when more text follows, so the order
 * of clears, prints and reads in a test decides where the breaks fall. The second constructor
 * argument says whether typed lines, with their line breaks, show on the screen.
 */
#include "console/screen_reader_console.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/terminal_console.hpp"
#include "console/transcript_console.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The rendering on a console that shows typed lines, as a terminal does.
struct Listened {
  explicit Listened(std::vector<std::string> lines = {}) : terminal(std::move(lines)) {}
  testing::ScriptedConsole terminal;
  // The reader keeps to the terminal above it, so the terminal must be declared first: members are
  // built in that order.
  ScreenReaderConsole reader{terminal, true};
  std::string heard() const { return terminal.transcript(); }
};

TEST(ScreenReaderConsoleTest, ANewScreenStartsAfterOneBlankLineAndNothingIsCleared) {
  Listened game({"1"});
  game.reader.clear();  // nothing shown yet: no blank line
  game.reader.print("+Cell+");
  game.reader.print("--------------");
  game.reader.print("(L) Look around");
  game.reader.read_line();  // the prompt ends the screen's text
  game.reader.clear();
  game.reader.clear();
  // The two breaks in front add nothing to the blank line already due after the clears. The break
  // at the end is kept and leaves a blank line before the first item.
  game.reader.print("\n\nYou find the following items:\n");
  game.reader.print("(1) Stone");
  game.reader.clear();
  game.reader.print("Done.");
  EXPECT_EQ(game.terminal.screens().size(), 1u) << "the window is never cleared";
  EXPECT_EQ(game.heard(),
            "Cell\n(L) Look around\n1\n"
            "\nYou find the following items:\n\n(1) Stone\n"
            "\nDone.\n");
}

TEST(ScreenReaderConsoleTest, AsksForNoWindowSizeAndTellsNone) {
  Listened game;
  game.reader.set_size();
  EXPECT_EQ(game.terminal.size_requests(), 0);
  EXPECT_EQ(game.reader.window_size(), std::nullopt);
}

TEST(ScreenReaderConsoleTest, APauseSaysItWaitsForEnterOnALineOfItsOwn) {
  Listened game({"", ""});
  game.reader.print("You picked up Stone.");
  game.reader.pause();
  game.reader.write("\u2694 Ann hit Unknown Guard (Unknown Guard's remaining hitpoints: 6.7)");
  // The lone blank is not heard: the pause ends the unfinished line right after its text and puts
  // its own words on the next.
  game.reader.write(" ");
  game.reader.pause();
  EXPECT_EQ(game.heard(),
            "You picked up Stone.\nPress Enter.\n"
            "Blow: Ann hit Unknown Guard (Unknown Guard's remaining hitpoints: 6.7)\n"
            "Press Enter.\n");
}

TEST(ScreenReaderConsoleTest, ABarePromptForAnAnswerSaysSo) {
  Listened game({"Ann"});
  game.reader.print("Your name:");
  // Only a bare ">" is replaced by words; a prompt such as "Command: " already says what it is and
  // stays as written.
  EXPECT_EQ(game.reader.prompt(">"), "Ann");
  EXPECT_EQ(game.heard(), "Your name:\nType it and press Enter: Ann\n");
}

TEST(ScreenReaderConsoleTest, ADrawingIsToldInItsWordsAlone) {
  Listened game;
  bool asked = false;
  game.reader.print("--Map of discovered areas--");
  // The words come from a function, which is called here because the reader needs them; the
  // picture itself is dropped.
  game.reader.drawing("\n   |''''|\n   |Cell|\n   |....|", [&] {
    asked = true;
    return std::string("Visited room here: Cell.\nYou are here: Cell.");
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(game.heard(),
            "Map of discovered areas\nVisited room here: Cell.\nYou are here: Cell.\n");
}

TEST(ScreenReaderConsoleTest, BoxesDrawnInATextAreToldInWords) {
  Listened game;
  // No words are supplied with this text, so the boxes have to be recognised from their characters
  // alone.
  game.reader.print("\n ____\n|    |\n| 42 |\n|____|");
  EXPECT_EQ(game.heard(), "A drawing of one box in one row.\nRow 1: one box, holding 42.\n");
}

// Told like any line, a notice stays one for the consoles underneath: a transcript leaves it out.
TEST(ScreenReaderConsoleTest, ANoticeIsHeardAndStaysANotice) {
  testing::ScriptedConsole terminal;
  std::ostringstream file;
  TranscriptConsole transcript(terminal, file);
  ScreenReaderConsole reader(transcript, true);
  // The kind must be passed down with the words. Handed on as a plain print, the notice would end
  // up in the transcript's file.
  reader.print_as(Text::Notice, "------A game is kept------");
  reader.print("+Cell+");
  EXPECT_EQ(terminal.last_screen(), "A game is kept\nCell\n");
  EXPECT_EQ(file.str(), "Cell\n");
}

TEST(ScreenReaderConsoleTest, WithoutTypedLinesShownEachScreenStillStartsOnALineOfItsOwn) {
  testing::ScriptedConsole pipe({"i", ""});
  // With typed lines not shown, the reader has to end the prompt's line itself. Of the three
  // breaks before "Inventory" below, the first is the scripted console's own; the reader adds one
  // to end the line and one for the blank line.
  ScreenReaderConsole reader(pipe, false);
  reader.write("\nCommand: ");
  reader.read_line();
  reader.clear();
  reader.print("Inventory");
  reader.pause();
  reader.clear();
  reader.print("Cell");
  reader.finish();
  // The scripted console shows typed lines; what a pipe would hold is that without them.
  EXPECT_EQ(pipe.transcript(), "Command: i\n\n\nInventory\nPress Enter.\n\n\nCell\n");
}

TEST(ScreenReaderConsoleTest, OnATerminalNoEscapeSequenceIsWritten) {
  std::istringstream in("Ann\n\n1\n");
  std::ostringstream out;
  TerminalConsole terminal(in, out, Display::Terminal, true);
  ScreenReaderConsole reader(terminal, true);
  reader.set_size();
  reader.clear();
  reader.print("Your name:");
  reader.prompt(">");
  reader.clear();
  reader.print("+Cell+");
  reader.pause();
  reader.clear();
  // This follows a clear, so its leading break merges with the blank line due there, and the
  // output has one break before "Command: ", not two.
  reader.write("\nCommand: ");
  reader.read_line();
  reader.finish();
  // The terminal shows each typed line with its line break.
  EXPECT_EQ(out.str(), "Your name:\nType it and press Enter: \nCell\nPress Enter.\nCommand: ");
  EXPECT_THAT(out.str(), Not(HasSubstr("\x1b")));
  EXPECT_THAT(out.str(), Not(HasSubstr("\f")));
}

TEST(ScreenReaderConsoleTest, TheLastPromptIsShownWhenTheGameEnds) {
  Listened game;
  game.reader.print("Do you want to quit?");
  game.reader.write("\nCommand: ");
  // No read follows the prompt, so finish has to leave it on the screen, blank included and
  // without a line break.
  game.reader.finish();
  EXPECT_EQ(game.heard(), "Do you want to quit?\n\nCommand: ");
}

}  // namespace
}  // namespace cellbound
