/*
 * Checks how text is measured, broken and reflowed for a given width. display_columns gives the
 * width of a line on screen, break_line cuts one line into pieces that fit, and wrap_prose does so
 * for a text of several lines, carrying words over from a broken line into the next. The last two
 * are driven by tables of labelled cases, where the width is the full number of usable columns. A
 * last test checks a long text without blanks by its line count and size.
 */
#include "core/wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cellbound {
namespace {

TEST(DisplayColumnsTest, CountsCharactersNotBytesAndTabsToTheirStop) {
  // Tab stops lie eight columns apart, and a tab moves at least one column. After "1234567" it
  // goes to column 8, so "x" ends at 9; after "12345678" it goes on to 16, so "x" ends at 17. Both
  // labels with " - " end at 19, which lines their texts up.
  const std::pair<std::string_view, int> cases[] = {
      {"", 0},
      {"abc", 3},
      {"⌂ North:", 8},
      {"a\tb", 9},
      {"\t", 8},
      {"1234567\tx", 9},
      {"12345678\tx", 17},
      {"Agility\t\t - ", 19},
      {"Critical strike\t - ", 19},
  };
  for (const auto& [line, columns] : cases) EXPECT_EQ(display_columns(line), columns) << line;
}

struct BreakCase {
  const char* label;
  std::string_view line;
  int width;
  // Spaces put before the lines after the first; they count towards the width.
  int indent;
  std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.label; }

class BreakLineTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLineTest, BreaksAtBlanksToFitTheWidth) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(break_line(c.line, c.width, c.indent), c.lines);
}

// At width 8 "one two three" breaks as at width 7, because the blank in column 8 is dropped. A
// word longer than the width starts on a line of its own and is cut there. With indent 5 and width
// 12, "three" takes 10 columns and "four" would need 15, so it moves down. An indent as wide as
// the line is left out, and a tab too wide for the line is put out alone, so the breaking still
// advances. Even an empty line gives one piece.
const BreakCase breaks[] = {
    {"FitsAsItIs", "one two three", 20, 0, {"one two three"}},
    {"FitsToTheLastColumn", "one two three", 13, 0, {"one two three"}},
    {"KeepsItsBlanksWhenItFits", "  Soldag 7.8.344. ", 18, 0, {"  Soldag 7.8.344. "}},
    {"BreaksAtTheLastBlankThatFits", "one two three", 7, 0, {"one two", "three"}},
    {"FullJustBeforeABlank", "one two three", 8, 0, {"one two", "three"}},
    {"OneWordALine", "one two three", 5, 0, {"one", "two", "three"}},
    {"DropsTheBlanksAtABreak", "one    two", 5, 0, {"one", "two"}},
    {"DropsBlanksPastTheEdge", "Soldag 7.8.344. ", 15, 0, {"Soldag 7.8.344."}},
    {"CutsAWordLongerThanALine", "abcdefghij", 4, 0, {"abcd", "efgh", "ij"}},
    {"CutsALongWordAfterAShortOne", "ab cdefghij", 4, 0, {"ab", "cdef", "ghij"}},
    {"CountsCharactersNotBytes", "⌂⌂⌂ ⌂⌂", 4, 0, {"⌂⌂⌂", "⌂⌂"}},
    {"CountsATabToItsStop", "a\tb c", 9, 0, {"a\tb", "c"}},
    {"IndentsTheLinesAfterTheFirst",
     "ab - one two three four",
     12,
     5,
     {"ab - one two", "     three", "     four"}},
    {"NoIndentWhereItLeavesNoRoom", "ab cd ef", 3, 3, {"ab", "cd", "ef"}},
    {"ATabWiderThanTheLineStillMovesOn", "\tab", 4, 0, {"\t", "ab"}},
    {"AnEmptyLine", "", 10, 0, {""}},
    {"OnlyBlanksPastTheEdge", "      ", 3, 0, {""}},
};

INSTANTIATE_TEST_SUITE_P(Lines, BreakLineTest, ::testing::ValuesIn(breaks),
                         [](const auto& info) { return std::string(info.param.label); });

struct ProseCase {
  const char* label;
  std::string_view text;
  int width;
  std::string_view wrapped;
};

void PrintTo(const ProseCase& c, std::ostream* os) { *os << c.label; }

class WrapProseTest : public ::testing::TestWithParam<ProseCase> {};

TEST_P(WrapProseTest, ReflowsWhatIsTooLongAndKeepsWhatFits) {
  const ProseCase& c = GetParam();
  EXPECT_EQ(wrap_prose(c.text, c.width), c.wrapped);
}

// A line that fits keeps its break and its trailing blanks: "Soldag 7.8.344. " fills its 16
// columns with the blank. Carried words join the next line unless that line is empty or starts
// with a blank. In the indented case "ef" therefore stays alone above "  gh", and "ij" above "
// kl".
const ProseCase proses[] = {
    {"AllLinesFitAndStayAsWritten", "aaa bbb ccc\nddd eee\n\nfff ", 11,
     "aaa bbb ccc\nddd eee\n\nfff "},
    // Each line's cut-off words run on into the next, instead of a stub after every line.
    {"AParagraphFlowsAnew", "aaa bbb ccc\nddd eee\n\nfff", 8, "aaa bbb\nccc ddd\neee\n\nfff"},
    {"WhatIsCarriedEndsItsParagraph", "aaa bbb ccc\n\nddd", 8, "aaa bbb\nccc\n\nddd"},
    {"WhatIsCarriedEndsTheText", "aaa bbb ccc", 8, "aaa bbb\nccc"},
    {"ShortLinesThatFitKeepTheirBreaks", "Then down,\na crack,\nso thin,\nand out,", 10,
     "Then down,\na crack,\nso thin,\nand out,"},
    {"DateLinesStayAboveTheEntry", "Page 1: \nSoldag 7.8.344. \nElfride is driving me mad.", 16,
     "Page 1: \nSoldag 7.8.344. \nElfride is\ndriving me mad."},
    {"KeepsTheBreaksAtTheStartAndTheEnd", "\nabc def\n", 3, "\nabc\ndef\n"},
    {"ALongLineRunsIntoAShortOne", "aaa bbb ccc ddd\neee", 8, "aaa bbb\nccc ddd\neee"},
    {"AnIndentedLineTakesNothingOver", "ab cd ef\n  gh ij\n  kl", 5, "ab cd\nef\n  gh\nij\n  kl"},
    {"AnEmptyText", "", 20, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, WrapProseTest, ::testing::ValuesIn(proses),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WrapProseTest, ALongTextWithoutBlanksIsCutIntoFullLines) {
  const std::string text(10'000, 'a');
  const std::string wrapped = wrap_prose(text, 79);
  std::size_t lines = 0;
  // The last line has no newline after it, so find returns npos and the minimum turns that into
  // the end of the text. With "<=" a trailing newline would count as one more, empty line and fail
  // the check below.
  for (std::size_t begin = 0; begin <= wrapped.size(); ++lines) {
    const std::size_t end = std::min(wrapped.find('\n', begin), wrapped.size());
    EXPECT_LE(end - begin, 79u);
    begin = end + 1;
  }
  EXPECT_EQ(lines, (text.size() + 78) / 79);
  // The newlines between the lines are the sole addition, 126 here, so no character was lost at a
  // cut.
  EXPECT_EQ(wrapped.size(), text.size() + lines - 1);
}

}  // namespace
}  // namespace cellbound
