/*
 * Plays the start of the game: the name prompt, which takes or refuses a name, and the line above
 * it that tells of a small window. Two tables drive most of it, one of typed names with the
 * refusal expected, one of window sizes with the notice expected, and an empty text in either
 * means that nothing is said. A refusal is printed below the typed name and asks again on the same
 * screen, so retries add no entry to screens(). A window size has to be set on the console before
 * run(), as the notice belongs to the first prompt.
 */
#include "screens/world/start.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/creature.hpp"
#include "content/texts.hpp"
#include "support/session.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Session;

constexpr std::string_view control_refusal =
    "A name cannot hold control characters such as Esc or Tab. Please type another.";
constexpr std::string_view utf8_refusal = "That name is not valid UTF-8 text. Please type another.";
constexpr std::string_view length_refusal = "That name is too long. Please type another.";

struct NameCase {
  const char* label;
  // A std::string and not a C string, because one case holds a NUL byte that would cut a C string
  // short.
  std::string typed;
  std::string_view refusal;  // empty: the name is taken as typed
};

// GoogleTest finds this by argument lookup and prints the label for a failing case instead of the
// raw bytes of the name.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

// Takes a string because a letter may be several bytes long; the std::string fill constructor
// repeats just one char.
std::string repeated(std::string_view letter, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += letter;
  return text;
}

class NamePromptTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamePromptTest, TakesASafeNameAsTypedAndAsksAgainForAnUnsafeOne) {
  const NameCase& c = GetParam();
  // "Eve" serves both outcomes: it is the second answer after a refusal, and after a name that was
  // taken it merely answers the next prompt.
  Session session({c.typed, "Eve", ""});
  session.run();
  const std::string asked = "Your name:\n>" + c.typed + "\n";
  if (c.refusal.empty()) {
    EXPECT_EQ(session.game.hero().name, c.typed);
    EXPECT_EQ(session.screens()[1], asked);
  } else {
    EXPECT_EQ(session.game.hero().name, "Eve");
    EXPECT_EQ(session.screens()[1], asked + std::string(c.refusal) + "\n>Eve\n");
  }
}

// The limit counts bytes: were it 10, five letters of two bytes would fit and six would not, and
// the halving below also goes over an odd limit. The NUL case passes its length, as the
// constructor would otherwise stop at the NUL. The split literal keeps the digits of "31m" out of
// the hex escape before them.
const NameCase names[] = {
    // Taken exactly as typed.
    {"Empty", "", ""},
    {"BlanksAround", " Ann Lee ", ""},
    {"Capitals", "ANN", ""},
    {"LatinLettersWithMarks", "Zo\xc3\xab J\xc3\xbcrgensen", ""},
    {"ChineseLetters", "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x99", ""},
    {"AnEmojiOfFourBytes", "Ann \xf0\x9f\x99\x82", ""},
    {"NoBreakSpaceJustPastTheC1Controls", "Ann\xc2\xa0Lee", ""},
    {"PunctuationAndDigits", "Ann-Lee O'Neill 3rd!", ""},
    {"AsLongAsANameMayBe", std::string(max_name_bytes, 'a'), ""},
    {"AsLongAsANameMayBeInLettersOfTwoBytes", repeated("\xc3\xab", max_name_bytes / 2), ""},
    // Control characters: a terminal would act on them.
    {"EscapeSequenceForRed", "Eve\x1b[31m", control_refusal},
    {"WindowTitleSequence", "\x1b]0;owned\x07", control_refusal},
    {"Tab", "Ann\tLee", control_refusal},
    {"Bell", "Ann\x07", control_refusal},
    {"NulInside", std::string("An\0n", 4), control_refusal},
    {"CarriageReturnInside", "Ann\rEve", control_refusal},
    {"Delete", "Ann\x7f", control_refusal},
    {"C1ControlSequenceIntroducer",
     "Ann\xc2\x9b"
     "31m",
     control_refusal},
    {"C1NextLine", "Ann\xc2\x85", control_refusal},
    // Not UTF-8.
    {"Latin1Byte", "Zo\xeb", utf8_refusal},
    {"LoneContinuationByte", "\x80", utf8_refusal},
    {"SequenceCutAtTheEnd", "Ann\xe6\x9d", utf8_refusal},
    {"OverlongSlash", "\xc0\xaf", utf8_refusal},
    {"OverlongThreeBytes", "\xe0\x80\xaf", utf8_refusal},
    {"Surrogate", "\xed\xa0\x80", utf8_refusal},
    {"PastTheLastCodePoint", "\xf4\x90\x80\x80", utf8_refusal},
    {"ByteNeverInUtf8", "Ann\xff", utf8_refusal},
    // Longer than any name a saved game holds: counted in bytes, whatever the letters.
    {"OneByteLongerThanANameMayBe", std::string(max_name_bytes + 1, 'a'), length_refusal},
    {"OneLetterOfTwoBytesTooMany", repeated("\xc3\xab", max_name_bytes / 2 + 1), length_refusal},
    {"LongerThanAKeptLine", std::string(Console::max_line_bytes + 1, 'a'), length_refusal},
};

// The labels become test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Names, NamePromptTest, ::testing::ValuesIn(names),
                         [](const auto& info) { return std::string(info.param.label); });

// Two refusals and the accepted name share entry 1, which is why four entries are enough to reach
// the menu.
TEST(NamePrompt, AsksAgainAsOftenAsNeededAndTheGameGoesOnAsUsual) {
  Session session({"\x1b[2J", "Ann\t", "Ann", ""});
  session.run();
  EXPECT_EQ(session.game.hero().name, "Ann");
  const auto& screens = session.screens();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], std::string(texts::cell) + "\n>\n");
  EXPECT_THAT(screens[3], HasSubstr("(4) Explore south (current location)"));
}

// The two entries are the empty one before the first clear and the prompt with its refusal; the
// run has to return there instead of asking for ever.
TEST(NamePrompt, TheInputMayEndWhileANameIsRefused) {
  Session session({"\x1b[31m"});
  session.run();
  EXPECT_EQ(session.screens().size(), 2u);
}

// Fixes the order of the three parts: window notice, the notice passed in NamePrompt, then the
// prompt. The match starts at the end of the window notice, so nothing may come between them.
TEST(NamePrompt, AProgramsNoticeStandsRightAboveThePromptBelowAWordOnTheWindow) {
  Session session({"Ann"});
  session.console.resize(Console::WindowSize{80, 24});
  session.run(next::NamePrompt{"A game is kept."});
  ASSERT_GE(session.screens().size(), 2u);
  EXPECT_THAT(session.screens()[1], HasSubstr("80 by 24.\nA game is kept.\nYour name:\n>Ann\n"));
}

struct SmallWindowCase {
  const char* label;
  std::optional<Console::WindowSize> window;
  std::string_view told;  // the line above the name prompt; empty: none
};

void PrintTo(const SmallWindowCase& c, std::ostream* os) { *os << c.label; }

class SmallWindowTest : public ::testing::TestWithParam<SmallWindowCase> {};

TEST_P(SmallWindowTest, TheStartTellsOnceThatTheWindowIsSmallAndPlaysOn) {
  const SmallWindowCase& c = GetParam();
  Session session({"Ann", "", "o", "1", "r", ""});
  // Without a size the console stays as it is for output that goes to no window, and no notice is
  // expected.
  if (c.window) session.console.resize(*c.window);
  session.run();
  const auto& screens = session.screens();
  ASSERT_GE(screens.size(), 2u);
  const std::string told = c.told.empty() ? "" : std::string(c.told) + "\n";
  EXPECT_EQ(screens[1], told + "Your name:\n>Ann\n");
  // Nowhere else, and the game goes on as usual.
  for (std::size_t i = 2; i < screens.size(); ++i) {
    // Entry 1 was compared whole above, so the search starts after it. The phrase looked for
    // stands before the point where the notice wraps.
    EXPECT_THAT(screens[i], Not(HasSubstr("reads best"))) << i;
  }
  EXPECT_EQ(session.console.lines_left(), 0u);
  EXPECT_EQ(session.game.hero().name, "Ann");
}

// 110 by 40 is enough, and one column or one line less brings the notice. At 60 columns it wraps
// at a blank: the text up to "your" takes 53 characters, and "terminal" would make it 62.
const SmallWindowCase small_windows[] = {
    {"IntoAPipe", std::nullopt, ""},
    {"AsAskedFor", Console::WindowSize{110, 40}, ""},
    {"Larger", Console::WindowSize{200, 60}, ""},
    {"EightyByTwentyFour", Console::WindowSize{80, 24},
     "This game reads best at 110 columns by 40 lines; your terminal has 80 by 24."},
    {"OneLineShort", Console::WindowSize{110, 39},
     "This game reads best at 110 columns by 40 lines; your terminal has 110 by 39."},
    {"OneColumnShort", Console::WindowSize{109, 40},
     "This game reads best at 110 columns by 40 lines; your terminal has 109 by 40."},
    {"NarrowerThanTheLine", Console::WindowSize{60, 20},
     "This game reads best at 110 columns by 40 lines; your\nterminal has 60 by 20."},
};

INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowTest, ::testing::ValuesIn(small_windows),
                         [](const auto& info) { return std::string(info.param.label); });

// With no input at all the size is still requested exactly once, and the empty first entry shows
// that no text came before the first clear.
TEST(NamePrompt, AsksForTheConsoleSizeBeforeItsFirstClear) {
  Session session;
  session.run();
  EXPECT_EQ(session.console.size_requests(), 1);
  EXPECT_EQ(session.screens().front(), "");
}

}  // namespace
}  // namespace cellbound
