/*
 * Checks how drawings of boxes made of text characters are turned into sentences. Some tests
 * compare the complete wording for small drawings, covering rows, neighbours, corner marks and
 * surrounding text. Another reads the game's own engraving with a simple separate reader,
 * drawn_contents, and compares that with the contents picked out of the sentences, so it holds
 * whatever numbers the engraving has. The last ones make sure that text which merely resembles
 * boxes comes back unchanged.
 */
#include "console/box_drawing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "support/lines.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A cross of five boxes drawn as the Riddle's engraving is, with other numbers in it.
constexpr std::string_view cross = R"(
                 ___________
                |*         *|
                |           |
                |     3     |
                |           |
     ___________|._________.|___________
    |*         *|*         *|*         *|
    |           |           |           |
    |    9,1    |     8     |    0,5    |
    |           |           |           |
    |._________.|._________.|._________.|
                |*         *|
                |           |
                |     ?     |
                |           |
                |._________.|)";

// The marks are the same in every box, so they are told once at the end and not box by box. The
// single boxes of rows 1 and 3 are placed by the box of row 2 that they touch.
TEST(BoxDrawingTest, ACrossOfBoxesIsToldRowByRowWithWhatEachBoxHolds) {
  EXPECT_EQ(boxes_in_words(cross),
            "\n"
            "A drawing of five boxes in three rows.\n"
            "Row 1: one box, over the middle box of row 2, holding 3.\n"
            "Row 2: three boxes side by side.\n"
            "The left box holds 9,1.\n"
            "The middle box holds 8.\n"
            "The right box holds 0,5.\n"
            "Row 3: one box, under the middle box of row 2, holding a question mark.\n"
            "Each box has a star in its two upper corners and a dot in its two lower corners.");
}

// What stands between the walls of a drawing, line by line and left to right, without the
// marks in the corners and without the edges.
std::vector<std::string> drawn_contents(std::string_view drawing) {
  std::vector<std::string> contents;
  for (const std::string& line : testing::lines_of(drawing)) {
    std::size_t wall = line.find('|');
    while (wall != std::string::npos) {
      // Looks at the stretch between two neighbouring walls. A line's last wall has no partner, so
      // what follows it is ignored.
      const std::size_t next = line.find('|', wall + 1);
      if (next == std::string::npos) break;
      std::string inside = line.substr(wall + 1, next - wall - 1);
      const auto first = inside.find_first_not_of(" *");
      // Drops stretches without content: "*         *" has nothing but blanks and stars, and
      // "._________." nothing but edge characters. "     3     " passes both tests and is trimmed
      // to "3".
      if (first != std::string::npos && inside.find_first_not_of("_.' ") != std::string::npos) {
        inside = inside.substr(first, inside.find_last_not_of(" *") - first + 1);
        contents.push_back(inside);
      }
      // The right wall of one box is the left wall of the next, so the search goes on from it and
      // not from behind it.
      wall = next;
    }
  }
  return contents;
}

// The engraving of the game, whatever its numbers: every box's content in reading order.
TEST(BoxDrawingTest, TheEngravingInTheRiddleKeepsEveryNumberInReadingOrder) {
  const std::vector<std::string> drawn = drawn_contents(texts::pyramid);
  // Guards the comparison below: if the reader found nothing, two empty lists would count as
  // equal.
  ASSERT_EQ(drawn.size(), 5u);
  const std::string words = boxes_in_words(texts::pyramid);
  EXPECT_THAT(words, Not(HasSubstr("|")));
  EXPECT_THAT(words, Not(HasSubstr("___")));
  std::vector<std::string> told;
  // Matches both wordings, "holding 3." for a box alone in its row and "holds 9,1." for one among
  // several. The dot does not match a line break, so a match stays within its sentence.
  const std::regex holding("(?:holding|holds) (.*)\\.\n");
  for (auto it = std::sregex_iterator(words.begin(), words.end(), holding);
       it != std::sregex_iterator(); ++it) {
    // The words spell out the question mark, so it is turned back into the drawn sign before
    // comparing.
    told.push_back((*it)[1] == "a question mark" ? "?" : std::string((*it)[1]));
  }
  // Comparing the lists whole checks the number of boxes and their order as well as their
  // contents.
  EXPECT_EQ(told, drawn);
  EXPECT_THAT(words, HasSubstr("A drawing of five boxes in three rows.\n"));
  EXPECT_THAT(words, HasSubstr("a star in its two upper corners"));
  EXPECT_THAT(words, HasSubstr("Row 1: one box, over the middle box of row 2, holding "));
  EXPECT_THAT(words, HasSubstr("Row 3: one box, under the middle box of row 2, holding "));
}

// Just the lines of the drawing are replaced. The box has no marks in its corners, so no sentence
// about marks follows.
TEST(BoxDrawingTest, TheTextAroundADrawingStays) {
  EXPECT_EQ(boxes_in_words("A sign on the door:\n"
                           " ______\n"
                           "|      |\n"
                           "| Exit |\n"
                           "|______|\n"
                           "It is old."),
            "A sign on the door:\n"
            "A drawing of one box in one row.\n"
            "Row 1: one box, holding Exit.\n"
            "It is old.");
}

// Here the marks follow each box's content, in contrast to the shared sentence of the cross. The
// row of dots under the left box is its edge and is not told as marks in its corners.
TEST(BoxDrawingTest, MarksThatDifferFromBoxToBoxAreToldForEachBox) {
  EXPECT_EQ(boxes_in_words("|''''''|''''''|\n"
                           "|*  A  |  B  +|\n"
                           "|......|''''''|"),
            "A drawing of two boxes in one row.\n"
            "Row 1: two boxes side by side.\n"
            "The left box holds A.\n"
            "It has a star in its upper left corner.\n"
            "The right box holds B.\n"
            "It has a cross in its upper right corner.");
}

// The middle edge serves twice, as the bottom of the upper box and as the top of the two lower
// ones.
TEST(BoxDrawingTest, ABoxOverSeveralBoxesNamesThemAll) {
  EXPECT_EQ(boxes_in_words("|'''''''''''''|\n"
                           "|     Top     |\n"
                           "|''''''|''''''|\n"
                           "|  1   |   2  |\n"
                           "|''''''|''''''|"),
            "A drawing of three boxes in two rows.\n"
            "Row 1: one box, over the left and the right boxes of row 2, holding Top.\n"
            "Row 2: two boxes side by side.\n"
            "The left box holds 1.\n"
            "The right box holds 2.");
}

// Differs from the drawing above in its last line, which has no walls. The two lower boxes are
// therefore not closed and stay as text, while the upper box is still told.
TEST(BoxDrawingTest, BoxesWithoutABottomEdgeAreNoBoxes) {
  EXPECT_EQ(boxes_in_words("|'''''''''''''|\n"
                           "|     Top     |\n"
                           "|''''''|''''''|\n"
                           "|  1   |   2  |\n"
                           "''''''''''''''"),
            "A drawing of one box in one row.\n"
            "Row 1: one box, holding Top.\n"
            "|  1   |   2  |\n"
            "''''''''''''''");
}

// Besides the game's own texts this tries a lone wall, walls without edges, walls with no room
// between them, and an empty text.
TEST(BoxDrawingTest, TextsWithoutBoxesStayAsTheyAre) {
  for (const std::string_view text :
       {texts::mural, texts::beetle_poem, texts::alphabet_poster, texts::window,
        std::string_view("A | B"), std::string_view("|  open at the bottom  |\n|  |"),
        std::string_view("||\n||"), std::string_view("")}) {
    EXPECT_EQ(boxes_in_words(text), text);
  }
}

}  // namespace
}  // namespace cellbound
