/*
 * Checks the helpers that read numbers from typed lines, change letter case, and print prose or
 * labelled text. The parsing and case tests compare return values. The printing tests give a
 * ScriptedConsole a window size, or none to stand for a pipe, print to it, and compare the
 * recorded screen down to its last newline.
 */
#include "core/ui.hpp"

#include <gtest/gtest.h>

#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

TEST(ParseWholeTest, AcceptsBlanksSignsAndLeadingZeros) {
  const std::pair<const char*, std::int64_t> accepted[] = {
      {"2", 2}, {"02", 2}, {" 3 ", 3}, {"+4", 4}, {"-1", -1}, {"\t1", 1}, {"0", 0}, {"007", 7}};
  for (const auto& [line, value] : accepted) EXPECT_EQ(parse_whole(line), value) << line;
}

TEST(ParseWholeTest, RefusesWhatIsNotAWholeNumber) {
  // Blanks may surround a number but not split it, one sign is the limit, a full-width digit is no
  // digit, and a value too large for std::int64_t gives nothing rather than a clamped number.
  for (const char* line : {"", " ", "north", "1.0", "1a", "+", "- 1", "1 2", "0x1", "１",
                           "99999999999999999999999", "--2", "+-2", "-+2", "++2"}) {
    EXPECT_EQ(parse_whole(line), std::nullopt) << line;
  }
}

TEST(ParseExactNumberTest, TakesOnlyThePlainDigits) {
  EXPECT_EQ(parse_exact_number("9"), 9);
  EXPECT_EQ(parse_exact_number("12"), 12);
  // Stricter than parse_whole: the line must be spelled just as the number prints.
  for (const char* line : {"", "09", " 9", "9 ", "+9", "-1", "1.0", "a"}) {
    EXPECT_EQ(parse_exact_number(line), std::nullopt) << line;
  }
}

TEST(CaseTest, ChangesOnlyLetters) {
  EXPECT_EQ(to_lower("LeVer 1"), "lever 1");
  EXPECT_EQ(to_upper("m1 ⌂"), "M1 ⌂");
}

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

class PrintProseTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PrintProseTest, FitsTheTextToTheWindowLessOneColumn) {
  const WindowCase& c = GetParam();
  testing::ScriptedConsole console({""});
  if (c.window) console.resize(*c.window);
  print_prose(console, prose);
  EXPECT_EQ(console.last_screen(), std::string(c.shown) + "\n");
}

// The first line of prose has 74 columns. A window of 75 leaves 74, so it stays whole; a window of
// 74 leaves 73, so "breath." moves down. At 40 the second piece fills its 39 columns exactly. A
// width of 0 counts as unknown and wraps nothing.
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

INSTANTIATE_TEST_SUITE_P(Windows, PrintProseTest, ::testing::ValuesIn(windows),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ShowProseTest, ClearsShowsTheFittedTextAndPauses) {
  testing::ScriptedConsole console({""});
  console.resize({20, 10});
  show_prose(console, "one two three four five six");
  // Of 20 columns 19 are used: "one two three four" takes 18, and "five" no longer fits. The empty
  // first screen is what stood before the clear.
  EXPECT_EQ(console.screens(), (std::vector<std::string>{"", "one two three four\nfive six\n>\n"}));
}

TEST(PrintLabelledTest, GoesOnUnderTheTextNotUnderTheLabel) {
  constexpr std::string_view line =
      "Agility\t\t - A higher value increases crit, damage and initiative.";
  const std::size_t text_at = line.find(" - ") + 3;

  testing::ScriptedConsole pipe;
  print_labelled(pipe, line, text_at);
  EXPECT_EQ(pipe.last_screen(), std::string(line) + "\n");

  testing::ScriptedConsole window;
  window.resize({50, 24});
  // The label with its two tabs and " - " ends at column 19, and the text up to "crit," adds 30,
  // which fills the 49 usable columns. The next line is therefore indented by 19 spaces, counted
  // in columns and not in the bytes of text_at.
  print_labelled(window, line, text_at);
  EXPECT_EQ(window.last_screen(),
            "Agility\t\t - A higher value increases crit,\n"
            "                   damage and initiative.\n");
}

}  // namespace
}  // namespace cellbound
