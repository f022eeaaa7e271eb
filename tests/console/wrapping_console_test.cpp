/*
 * Prints text through a WrappingConsole onto a scripted console of a chosen width and compares the
 * screen. The width is taken from the console beneath, and one column of it is left free. The kind
 * given to print_as decides how text is fitted, while write and print share a place in the current
 * line, so pieces printed one after another wrap as one line until a break or a clear.
 */
#include "console/wrapping_console.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

// A paragraph too long for 40 columns, with a verse line after it that fits.
constexpr std::string_view prose =
    "The door gives way with a crash of splintering wood. You hold your breath.\n"
    "\n"
    "Then down,";

struct WindowCase {
  const char* label;
  std::optional<Console::WindowSize> window;
  std::string_view shown;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.label; }

class WrappingProseTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WrappingProseTest, FlowsProseToTheWindowLessOneColumn) {
  const WindowCase& c = GetParam();
  testing::ScriptedConsole terminal;
  // Without a resize the scripted console reports no window, as a pipe would.
  if (c.window) terminal.resize(*c.window);
  WrappingConsole window(terminal);
  window.print_as(Text::Prose, prose);
  EXPECT_EQ(terminal.last_screen(), std::string(c.shown) + "\n");
}

// The first line of the prose is 74 characters long. It fits a window of 75, which leaves 74 to
// fill, but in one of 74 only 73 are left and "breath." moves down. In a window of 40 the second
// line fills all 39 columns. A width of 0 is treated like no window at all.
const WindowCase windows[] = {
    {"IntoAPipeAsWritten", std::nullopt, prose},
    {"AWideWindowAsWritten", Console::WindowSize{200, 50}, prose},
    {"JustWideEnough", Console::WindowSize{75, 24}, prose},
    {"OneColumnShort", Console::WindowSize{74, 24},
     "The door gives way with a crash of splintering wood. You hold your\n"
     "breath.\n\nThen down,"},
    {"Forty", Console::WindowSize{40, 24},
     "The door gives way with a crash of\nsplintering wood. You hold your breath.\n\nThen down,"},
    {"AWindowWithoutAWidth", Console::WindowSize{0, 0}, prose},
};

INSTANTIATE_TEST_SUITE_P(Windows, WrappingProseTest, ::testing::ValuesIn(windows),
                         [](const auto& info) { return std::string(info.param.label); });

// Each kind of text in a window of 30 columns: 29 to fill.
struct KindCase {
  const char* label;
  Text kind;
  std::string_view text;
  std::string_view shown;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

class WrappingKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(WrappingKindTest, FitsEachKindOfTextItsOwnWay) {
  const KindCase& c = GetParam();
  testing::ScriptedConsole terminal;
  terminal.resize({30, 24});
  WrappingConsole window(terminal);
  window.print_as(c.kind, c.text);
  EXPECT_EQ(terminal.last_screen(), std::string(c.shown) + "\n");
}

// In the labelled text the tabs reach column 16 and " - " ends at 19, so later lines start under
// the meaning with 19 blanks. "A higher" reaches column 27, and "value" no longer fits in 29. A
// drawing is cut, not broken, since a row pushed onto a second line would put the rows below out
// of place.
const KindCase kinds[] = {
    // Each line on its own: what a broken line leaves over does not run into the next line.
    {"LinesBreakOneByOne", Text::Lines,
     "Ann hit the guard for 2.0 damage (23.3 left).\nThe guard missed.",
     "Ann hit the guard for 2.0\ndamage (23.3 left).\nThe guard missed."},
    {"ProseFlows", Text::Prose, "The door gives way with a crash of\nsplintering wood.",
     "The door gives way with a\ncrash of splintering wood."},
    {"AnExplanationGoesOnUnderItsMeaning", Text::Labelled,
     "Agility\t\t - A higher value increases crit.",
     "Agility\t\t - A higher\n                   value\n                   increases\n"
     "                   crit."},
    {"ADrawingIsCut", Text::Drawing, "  |''''''''''''''''''''''''''''''|\n  |   Cell   |",
     "  |''''''''''''''''''''''''''\n  |   Cell   |"},
    {"ANoticeIsFittedAsLines", Text::Notice, "This game reads best at 110 columns by 40 lines.",
     "This game reads best at 110\ncolumns by 40 lines."},
};

INSTANTIATE_TEST_SUITE_P(Kinds, WrappingKindTest, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WrappingConsoleTest, PiecesOfALineGoOnAfterItAndAClearStartsAnew) {
  testing::ScriptedConsole terminal({"1"});
  terminal.resize({30, 24});
  WrappingConsole window(terminal);
  window.write("You run, but the guard hits");
  // The first piece fills 27 columns and " you" would make it 31, so the break comes between the
  // pieces and takes the place of the blank.
  window.print(" you for 12.5 damage.");
  window.write("Command: ");
  // The prompt's last blank shows before the line is read (which the scripted console shows).
  EXPECT_EQ(window.read_line(), "1");
  EXPECT_EQ(terminal.last_screen(),
            "You run, but the guard hits\nyou for 12.5 damage.\nCommand: 1\n");
  window.write("one two three four five");
  // The clear must also forget the 23 columns already filled. If they still counted, the next text
  // would break after "one" and not after "six".
  window.clear();
  window.write("one two three four five six seven");
  EXPECT_EQ(terminal.last_screen(), "one two three four five six\nseven");
}

TEST(WrappingConsoleTest, AResizedWindowFitsTheNextLinesToItsNewWidth) {
  testing::ScriptedConsole terminal;
  terminal.resize({12, 24});
  WrappingConsole window(terminal);
  window.print("one two three");
  // The width is looked up again for later text. At 12 columns only 11 can be filled and the 13
  // characters break; at 20 they fit. The line already shown stays as it was.
  terminal.resize({20, 24});
  window.print("one two three");
  EXPECT_EQ(terminal.last_screen(), "one two\nthree\none two three\n");
}

}  // namespace
}  // namespace cellbound
