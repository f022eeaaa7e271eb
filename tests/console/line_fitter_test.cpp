#include "console/line_fitter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace cellbound {
namespace {

struct FitCase {
  const char* label;
  std::vector<std::string_view> pieces;  // written one after another
  int width;
  std::string_view shown;  // all that the pieces show
  int hang = 0;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class LineFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LineFitterTest, ShowsEveryLineWithinTheWidthBrokenAtItsBlanks) {
  const FitCase& c = GetParam();
  LineFitter fitter;
  std::string shown;
  // As the wrapping console writes them: each piece shown whole before the next.
  for (const std::string_view piece : c.pieces) {
    shown += fitter.fit(piece, c.width, c.hang);
    shown += fitter.flush(c.width);
  }
  EXPECT_EQ(shown, c.shown);
}

const FitCase fits[] = {
    {"FitsAsItIs", {"one two three"}, 13, "one two three"},
    {"BreaksAtTheLastBlankThatFits", {"one two three"}, 7, "one two\nthree"},
    {"DropsTheBlanksPastTheEdge", {"one two    three"}, 9, "one two\nthree"},
    {"KeepsTheLinesItIsGiven", {"one two\nthree four"}, 8, "one two\nthree\nfour"},
    {"KeepsALinesOwnIndent", {"  one two"}, 6, "  one\ntwo"},
    // A blow of a fight, written in parts, with the pause's ">" after it.
    {"APieceGoesOnAfterTheLine",
     {"You turn around and run to safety!", " You manage to escape."},
     40,
     "You turn around and run to safety! You\nmanage to escape."},
    {"ANumberIsNeverSplit",
     {"Guard hit you for 2.0 damage (remaining: 23.3)", " ", ">"},
     42,
     "Guard hit you for 2.0 damage (remaining:\n23.3) >"},
    {"APromptAtTheEdgeMovesDown", {"one two three", " ", ">"}, 13, "one two three\n>"},
    {"AWordLongerThanALineIsCutWhereLinesEnd", {"ab cdefghij"}, 4, "ab\ncdef\nghij"},
    {"TheRestOfAWordShownIsCutToo", {"abc", "def"}, 4, "abcd\nef"},
    {"AWordAfterAPieceEndingInABlankMovesDown", {"one two ", "three"}, 9, "one two \nthree"},
    {"CountsCharactersNotBytes", {"⚔ ⛨⛨ ⛨⛨"}, 5, "⚔ ⛨⛨\n⛨⛨"},
    {"CountsATabToItsStop", {"Agility\t\t - A higher value"}, 24, "Agility\t\t - A\nhigher value"},
    {"GoesOnUnderTheHang",
     {"ab - one two three four"},
     12,
     "ab - one two\n     three\n     four",
     5},
    {"NoHangWhereItLeavesNoRoom", {"ab cd ef"}, 3, "ab\ncd\nef", 3},
    {"ATabWiderThanTheLineStillMovesOn", {"\tab"}, 4, "\t\nab"},
    {"BlanksAsFarAsTheyFit", {"      "}, 3, "   "},
    {"NothingAtAll", {""}, 10, ""},
};

INSTANTIATE_TEST_SUITE_P(Pieces, LineFitterTest, ::testing::ValuesIn(fits),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LineFitterTest, ALineStartedAnewTakesTheWholeWidth) {
  LineFitter fitter;
  // The prompt's last blank waits until the game reads.
  EXPECT_EQ(fitter.fit("Command: ", 12), "Command:");
  EXPECT_EQ(fitter.flush(12), " ");
  // The terminal showed the typed line below the prompt.
  fitter.start_line();
  EXPECT_EQ(fitter.fit("one two three", 12), "one two\nthree");
}

TEST(LineFitterTest, ADrawingIsCutNotBroken) {
  LineFitter fitter;
  EXPECT_EQ(fitter.cut("  |--------|\n  |  Cell  |\n\tx|\nab", 7), "  |----\n  |  Ce\n\nab");
  // What follows goes on after the drawing's last line.
  EXPECT_EQ(fitter.fit(" cd ef", 6), " cd\nef");
}

}  // namespace
}  // namespace cellbound
