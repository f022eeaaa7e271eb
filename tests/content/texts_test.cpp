/*
 * Checks the game's texts against the puzzles that rest on them, so that a change of wording
 * cannot quietly make a riddle unsolvable or give it a second answer. Small helpers cut a text
 * into lines, words or numbers; the tests then gather the clues in reading order and compare them
 * with the codes and lever positions they must lead to. Other cases guard the form of the texts:
 * line widths, opening date lines and closing characters.
 */
#include "content/texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cellbound;

// Gives one entry more than there are line breaks, so empty lines count: "a\n\nb" gives "a", ""
// and "b", and a text that ends with a line break gets an empty last entry.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  lines.push_back(current);
  return lines;
}

// Whole words, lower-cased: maximal runs of letters.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    // The cast is needed because isalpha is undefined for a negative char, which a byte of UTF-8
    // text can be. Anything that is no letter ends a word, so "don't" gives "don" and "t".
    if (std::isalpha(static_cast<unsigned char>(c))) {
      current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!current.empty()) {
      words.push_back(current);
      current.clear();
    }
  }
  // A word that runs to the end of the text has no character after it to close it.
  if (!current.empty()) words.push_back(current);
  return words;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Looked up with whole words, so the "one" in "stone" does not count, but "one" used as a pronoun
// does. All entries are in lower case, as words_of returns them.
const std::set<std::string> number_words = {
    "zero",    "one",       "two",      "three",    "four",    "five",     "six",      "seven",
    "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen", "fourteen", "fifteen",
    "sixteen", "seventeen", "eighteen", "nineteen", "twenty",  "thirty",   "forty",    "fifty",
    "sixty",   "seventy",   "eighty",   "ninety",   "hundred", "thousand", "million",  "dozen"};

const std::set<std::string> direction_words = {"up", "down", "right", "left"};

TEST(TextsTest, MuralBorderTextNamesTheStashCodeAndNoOtherNumber) {
  const std::vector<std::string> lines = split_lines(texts::mural);
  // Stops the test here if there are too few lines, since the next checks index into them.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("battle"), std::string::npos);
  EXPECT_EQ(lines[1], "You read the border text.");
  EXPECT_EQ(lines[2], "");

  const std::string_view marker = "You read the border text.\n\n";
  const std::size_t start = texts::mural.find(marker);
  ASSERT_NE(start, std::string_view::npos);
  // Everything from the marker to the end of the text is border text, so nothing may be added
  // behind the closing quote.
  const std::string_view border = texts::mural.substr(start + marker.size());
  ASSERT_GE(border.size(), 2u);
  EXPECT_EQ(border.front(), '\'');
  EXPECT_EQ(border.back(), '\'');
  // The quotes frame the border text; no apostrophe may close it early.
  EXPECT_EQ(std::count(border.begin(), border.end(), '\''), 2);

  std::vector<std::string> numbers;
  for (const std::string& word : words_of(border)) {
    if (number_words.count(word) != 0) numbers.push_back(word);
  }
  // Order and number both matter: a further number word anywhere in the border, even a second
  // "one", would make the clue ambiguous and fails here.
  EXPECT_EQ(numbers, (std::vector<std::string>{"four", "one", "seven"}));
}

TEST(TextsTest, BeetlePoemShapeAndDirectionsMatchTheLeverTargets) {
  const std::vector<std::string> lines = split_lines(texts::beetle_poem);
  ASSERT_EQ(lines.size(), 14u);
  // The last six lines hold one or two words each, and none is longer than the line before it, so
  // the poem tapers off.
  for (std::size_t i = 8; i < lines.size(); ++i) {
    const std::size_t count = words_of(lines[i]).size();
    EXPECT_GE(count, 1u) << "line " << i + 1;
    EXPECT_LE(count, 2u) << "line " << i + 1;
    // The first of the six has no limit from the line above it, which belongs to the other part of
    // the poem.
    if (i > 8) {
      EXPECT_LE(lines[i].size(), lines[i - 1].size()) << "line " << i + 1;
    }
  }
  EXPECT_NE(lower(texts::beetle_poem).find("little beetle"), std::string::npos);

  std::vector<std::string> directions;
  for (const std::string& word : words_of(texts::beetle_poem)) {
    if (direction_words.count(word) != 0) directions.push_back(word);
  }
  std::vector<std::string> targets;
  for (std::string_view target : texts::lever_targets) targets.push_back(lower(target));
  // The directions must match the levers in order and number. An everyday use such as "sat down"
  // would count as one more direction, so the poem must avoid these words elsewhere.
  EXPECT_EQ(directions, targets);
}

TEST(TextsTest, LeverTargetsAreValidAndNotAllDown) {
  // Compared with their capitals, unlike in the poem's test, which lowers both sides first.
  const std::set<std::string_view> valid = {"Up", "Down", "Right", "Left"};
  for (std::string_view target : texts::lever_targets) {
    EXPECT_EQ(valid.count(target), 1u) << target;
  }
  EXPECT_FALSE(std::all_of(texts::lever_targets.begin(), texts::lever_targets.end(),
                           [](std::string_view target) { return target == "Down"; }));
}

TEST(TextsTest, NotebookPagesStartWithTheirDateLines) {
  const std::array<std::string_view, 5> dates = {"Soldag 7.8.344. ", "Rotdag 24.8.344. ",
                                                 "Lavdag 4.9.344. ", "Lavdag 4.9.344. ",
                                                 "Schwarzdag 5.11.344. "};
  for (std::size_t i = 0; i < dates.size(); ++i) {
    // A page opens with a line break, then its date line, whose trailing blank is part of the
    // text. The third and fourth pages share a date.
    const std::string prefix = "\n" + std::string(dates[i]) + "\n";
    // A page shorter than the prefix gives a shorter piece here, which fails the comparison
    // without reading past its end.
    EXPECT_EQ(texts::notebook_pages[i].substr(0, prefix.size()), prefix) << "page " << i + 1;
    EXPECT_GT(texts::notebook_pages[i].size(), prefix.size()) << "page " << i + 1;
  }
}

TEST(TextsTest, NotebookPageFourEncodesTheCodeOfWilhelmsDoor) {
  const std::array<std::string_view, 10> digit_words = {"zero", "one", "two",   "three", "four",
                                                        "five", "six", "seven", "eight", "nine"};
  const std::string code = "583";
  std::string encoded;
  for (char digit : code) {
    for (char letter : digit_words[static_cast<std::size_t>(digit - '0')]) {
      // Each letter becomes its place in the alphabet, with nothing between the numbers. For 5,
      // "five" gives 6, 9, 22, 5, so 69225; "eight" gives 597820 and "three" 2081855, which
      // together make 692255978202081855.
      encoded += std::to_string(letter - 'a' + 1);
    }
  }
  const std::string expected = "\nLavdag 4.9.344. \nIn case I forget the code: " + encoded + ".";
  EXPECT_EQ(texts::notebook_pages[3], expected);
}

TEST(TextsTest, AlphabetPosterIsExact) {
  EXPECT_EQ(texts::alphabet_poster,
            "Just a handwritten sheet of the entire alphabet.\n\n'A B C D E F G H I J K L M\n"
            "N O P Q R S T U V W X Y Z'");
}

TEST(TextsTest, LeverTextEndsWithALineBreak) {
  // Must stop the test if the text is empty, because back() needs at least one character.
  ASSERT_FALSE(texts::levers.empty());
  EXPECT_EQ(texts::levers.back(), '\n');
}

// The boxes' numbers in reading order: the top box, then the middle row from left to right.
struct PyramidNumbers {
  double top, left, middle, right;
};

PyramidNumbers pyramid_numbers(std::string_view drawing) {
  std::vector<double> numbers;
  std::string current;
  for (char c : drawing) {
    // A comma belongs to a number only after a digit and stands for the decimal point, so "2,5" is
    // read as 2.5. A number is stored when the next other character arrives, so the drawing must
    // not end with a digit.
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == ',' && !current.empty())) {
      current += c == ',' ? '.' : c;
    } else if (!current.empty()) {
      numbers.push_back(std::stod(current));
      current.clear();
    }
  }
  EXPECT_EQ(numbers.size(), 4u);
  // The check above does not stop the function, so this pads or cuts the list to four to keep the
  // indexing below within bounds.
  numbers.resize(4);
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Whole numbers from 10 to 99, with a small allowance for rounding: 14 counts, while 9, 14.5 and
// 100 do not.
bool is_two_digit_code(double value) {
  return std::abs(value - std::round(value)) < 1e-9 && value >= 10 && value <= 99;
}

TEST(TextsTest, PyramidDrawingHasItsShape) {
  const std::string_view drawing = texts::pyramid;
  for (std::string_view symbol : {"?", "*", "_", "|", "."}) {
    EXPECT_NE(drawing.find(symbol), std::string_view::npos) << symbol;
  }
  const std::vector<std::string> lines = split_lines(drawing);
  ASSERT_GT(lines.size(), 1u);
  // The drawing opens with a line break, so its first line is empty.
  EXPECT_EQ(lines[0], "");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 60u) << line;
}

// The middle box is the factor of the riddle: the row shows it (left times middle is right),
// and the column, read from the top down, hides the steel door's code, 98, which grows from the
// top box as the right box grows from the left.
TEST(TextsTest, PyramidDrawingHoldsTheCodeOfTheSteelDoor) {
  const PyramidNumbers n = pyramid_numbers(texts::pyramid);
  // Compared within a tolerance, since a decimal factor need not have an exact value in binary.
  EXPECT_NEAR(n.left * n.middle, n.right, 1e-9);
  EXPECT_NEAR(n.top * n.middle, 98.0, 1e-9);
  EXPECT_GT(n.top * n.middle, n.top);
  // The riddle has to say which way the column is read; the row alone does not tell the player.
  EXPECT_NE(texts::riddle.find("from the top down"), std::string_view::npos);
}

// Other ways to read the row, from the left box and the middle one to the right box: each that
// explains the row gives, read down the column, either the same code or none a two-digit lock
// takes.
TEST(TextsTest, NoOtherReadingOfThePyramidOpensAnotherCode) {
  const PyramidNumbers n = pyramid_numbers(texts::pyramid);
  // One way to get from a box to the next. All of them share one signature so that plain function
  // pointers will do, and those that need only the two values ignore the first parameter.
  struct Reading {
    std::string_view name;
    double (*apply)(const PyramidNumbers& n, double first, double middle);
  };
  const std::vector<Reading> readings = {
      {"times the middle", [](const PyramidNumbers&, double a, double m) { return a * m; }},
      {"plus the middle", [](const PyramidNumbers&, double a, double m) { return a + m; }},
      {"the middle less it", [](const PyramidNumbers&, double a, double m) { return m - a; }},
      {"over the middle", [](const PyramidNumbers&, double a, double m) { return a / m; }},
      {"the middle over it", [](const PyramidNumbers&, double a, double m) { return m / a; }},
      {"plus the row's step",
       [](const PyramidNumbers& n, double a, double) { return a + (n.right - n.left); }},
      {"times the row's ratio",
       [](const PyramidNumbers& n, double a, double) { return a * (n.right / n.left); }},
      {"times the middle squared",
       [](const PyramidNumbers&, double a, double m) { return a * m * m; }},
  };
  int explaining = 0;
  for (const Reading& reading : readings) {
    // A rule that does not turn the left box into the right one is no explanation a player could
    // find in the row, so its result for the column does not matter.
    if (std::abs(reading.apply(n, n.left, n.middle) - n.right) > 1e-9) continue;
    ++explaining;
    const double code = reading.apply(n, n.top, n.middle);
    EXPECT_TRUE(std::abs(code - 98.0) < 1e-9 || !is_two_digit_code(code))
        << reading.name << " gives " << code;
  }
  // Without this the loop could skip every reading and the test would pass having checked nothing.
  EXPECT_GE(explaining, 1);
  // Read without the row, the column's own sequences lead nowhere a lock takes.
  for (double code : {n.middle - (n.top - n.middle), n.middle * n.middle / n.top}) {
    EXPECT_FALSE(is_two_digit_code(code)) << code;
  }
}

TEST(TextsTest, NoLineIsWiderThanTheConsoleAllows) {
  // A text is checked only if it is listed here, so a new one has to be added by hand.
  const std::vector<std::string_view> all = {
      texts::cell,
      texts::hallway,
      texts::long_gone,
      texts::stash,
      texts::armory,
      texts::yard,
      texts::sanctuary,
      texts::mechanum,
      texts::corridor,
      texts::nursery,
      texts::wilhelms_quarters,
      texts::elfrides_quarters,
      texts::hunger,
      texts::riddle,
      texts::the_stance,
      texts::siegfrieds_quarters,
      texts::wheel,
      texts::statue_encounter,
      texts::wilhelm_encounter,
      texts::elfride_encounter,
      texts::mural,
      texts::temple_shrine,
      texts::beetle_poem,
      texts::ravings,
      texts::window,
      texts::elfrides_shrine,
      texts::levers,
      texts::notebook_pages[0],
      texts::notebook_pages[1],
      texts::notebook_pages[2],
      texts::notebook_pages[3],
      texts::notebook_pages[4],
  };
  for (std::string_view text : all) {
    ASSERT_FALSE(text.empty());
    for (const std::string& line : split_lines(text)) {
      // The size is in bytes, so a character outside ASCII counts more than once and the limit is
      // on the strict side.
      EXPECT_LE(line.size(), 100u) << line;
    }
  }
}

TEST(TextsTest, WindowEndsWithTheQuestionOfOneMoreDoor) {
  const std::string window(texts::window);
  EXPECT_EQ(window.back(), '?');
  // Searched in lower case, so the phrase may also open a sentence.
  EXPECT_NE(lower(window).find("one more door"), std::string::npos);
  EXPECT_EQ(window.find("\n\n"), std::string::npos);  // a single paragraph
}

}  // namespace
