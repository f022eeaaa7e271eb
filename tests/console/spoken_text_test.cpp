/*
 * Checks how single lines and prompts of the game are turned into words for a speech synthesiser.
 * Tables of input and expected text feed two parameterised tests, one for spoken_line and one for
 * spoken_prompt. A line may come back changed, unchanged or as nothing at all, while a prompt
 * always comes back as a string. Many rows hold text that looks like a pattern but must stay as it
 * is, so a wider rule tends to break one of those.
 */
#include "console/spoken_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace cellbound {
namespace {

// One row of a table. The label becomes part of the test's name, so it must be unique within its
// table and made of letters and digits, without blanks.
struct SpokenLineCase {
  const char* label;
  std::string line;
  std::optional<std::string> spoken;  // nothing: the line is left out
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the row as raw bytes.
void PrintTo(const SpokenLineCase& c, std::ostream* os) { *os << c.label; }

// Shared by the four tables of lines below; the prefix given with each table keeps their test
// names apart.
class SpokenLineTest : public ::testing::TestWithParam<SpokenLineCase> {};

TEST_P(SpokenLineTest, ReadsAsItsWordsOrNothing) {
  // Compares optionals, so a line left out (nothing) and a blank line that stays (an empty string)
  // are different results.
  EXPECT_EQ(spoken_line(GetParam().line), GetParam().spoken);
}

// Headings drawn with dashes, equals or plus signs, as the game's screens draw them.
const SpokenLineCase heading_cases[] = {
    {"Options", "------Options------", "Options"},
    {"RoomName", "+Cell+", "Cell"},
    {"RoomNameOfTwoWords", "+Wilhelms quarters+", "Wilhelms quarters"},
    {"FightMenu", "-Fight menu-", "Fight menu"},
    {"LevelUpKeepsItsMark", "-You leveled up!-", "You leveled up!"},
    {"BlanksInside", "---- Wilhelms notebook ----", "Wilhelms notebook"},
    {"UnevenDashes", "--------------- Hero information --------------------", "Hero information"},
    {"Map", "--Map of discovered areas--", "Map of discovered areas"},
    {"EqualsSigns", "== Totals ==", "Totals"},
    {"MixedMarks", "+-= Hall =-+", "Hall"},
};
// A heading has marks at both ends. The two runs may differ in length and mix their kinds, as "+-=
// Hall =-+" becomes "Hall", and blanks next to the marks go with them. Other punctuation, such as
// an exclamation mark, belongs to the words.
INSTANTIATE_TEST_SUITE_P(Headings, SpokenLineTest, ::testing::ValuesIn(heading_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Lines of decoration alone are left out; lines that only start or end with a mark are text.
const SpokenLineCase separator_cases[] = {
    {"Dashes", "--------------", std::nullopt},
    {"OneDash", "-", std::nullopt},
    {"Equals", "=====", std::nullopt},
    {"Pluses", "+++", std::nullopt},
    {"DashesWithBlanks", "  -- --  ", std::nullopt},
    {"EmptyLineStays", "", ""},
    {"ListItemStays", " - Nothing of interest.", " - Nothing of interest."},
    {"EffectStays", "+10 % XP gain", "+10 % XP gain"},
    {"LeverStays", "(1) Lever one - Down", "(1) Lever one - Down"},
    {"NegativeNumberStays", "Hitpoints: -14.4", "Hitpoints: -14.4"},
    {"TabsStay", "Agility: \t\t5", "Agility: \t\t5"},
    {"MenuLineStays", "(L) Look around", "(L) Look around"},
};
// Only marks and blanks together make a separator, and a single dash is enough. An empty line has
// no mark and stays as a blank line. " - Nothing of interest." has a mark at its start but none at
// its end, so it is no heading and keeps its dash and its indent.
INSTANTIATE_TEST_SUITE_P(Separators, SpokenLineTest, ::testing::ValuesIn(separator_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// The marks of fights, death and sides read as words where they head a line.
const SpokenLineCase symbol_cases[] = {
    {"Hit", "\u2694 Ann hit Unknown Guard for a total of 43.3 damage",
     "Blow: Ann hit Unknown Guard for a total of 43.3 damage"},
    {"Blocked", "\u26e8 Ann managed to completely block an attack from Wilhelm.",
     "Blocked: Ann managed to completely block an attack from Wilhelm."},
    {"DeathFramesItsLine", "\u2020 You died \u2020", "Death: You died"},
    {"Side", "\u2302 North: ", "Side North: "},
    {"SideWithNothing", "\u2302 West:", "Side West:"},
    {"IndentKept", "  \u2694 Ann hit", "  Blow: Ann hit"},
    {"NotAtTheHeadOfALine", "Ann\u2694 hit", "Ann\u2694 hit"},
    {"NotFollowedByABlank", "\u2694Ann", "\u2694Ann"},
};
INSTANTIATE_TEST_SUITE_P(Symbols, SpokenLineTest, ::testing::ValuesIn(symbol_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Item descriptions, status attributes and codes read as words a synthesiser says plainly.
const SpokenLineCase word_cases[] = {
    {"Weapon", "(1) Rusty sword (LVL: 1, DMG: 4, FX: No additional effects, W: 2 kg)",
     "(1) Rusty sword (level 1, damage 4, no additional effects, weight 2 kg)"},
    {"Armour", "Chainmail (LVL: 3, ARM: 25, FX: No additional effects, W: 7.5 kg)",
     "Chainmail (level 3, armour 25, no additional effects, weight 7.5 kg)"},
    {"HalfArmour", "(LVL: 1, ARM: 0.5, FX: No additional effects, W: 0.25 kg)",
     "(level 1, armour 0.5, no additional effects, weight 0.25 kg)"},
    {"Shield", "Buckler (LVL: 2, BC: 25, FX: Increases strength by 2, W: 4 kg)",
     "Buckler (level 2, block chance 25, increases strength by 2, weight 4 kg)"},
    {"Potion", "Red potion (LVL: 1, FX: Restores 20 hitpoints, W: 0.1 kg)",
     "Red potion (level 1, restores 20 hitpoints, weight 0.1 kg)"},
    {"EffectKeepsItsCapitals", "(LVL: 5, ARM: 2, FX: +10 % XP gain, W: 2 kg)",
     "(level 5, armour 2, +10 % XP gain, weight 2 kg)"},
    {"AbbreviationKeepsItsCapitals", "(LVL: 1, FX: XP gain, W: 2 kg)",
     "(level 1, XP gain, weight 2 kg)"},
    {"Key", "(2) Rusty key (LVL: 1, W: 0.05 kg)", "(2) Rusty key (level 1, weight 0.05 kg)"},
    {"TwoOnALine", "(LVL: 1, W: 1 kg) or (LVL: 2, W: 3 kg)",
     "(level 1, weight 1 kg) or (level 2, weight 3 kg)"},
    {"EffectWithACommaInside", "(LVL: 1, FX: Hits, then heals, W: 1 kg)",
     "(level 1, hits, then heals, weight 1 kg)"},
    {"NoWeightIsNoDescription", "(LVL: 1, DMG: 4)", "(LVL: 1, DMG: 4)"},
    {"UnknownFieldIsNoDescription", "(LVL: 1, XYZ: 4, W: 1 kg)", "(LVL: 1, XYZ: 4, W: 1 kg)"},
    {"UnclosedIsNoDescription", "(LVL: 1, W: 1 kg", "(LVL: 1, W: 1 kg"},
    {"Attribute", "Strength: \t\t[12]", "Strength: \t\t12"},
    {"AttributeOfOneDigit", "Agility: \t\t[5]", "Agility: \t\t5"},
    {"BracketsAroundWordsStay", "[Press any key]", "[Press any key]"},
    {"EmptyBracketsStay", "a [] b", "a [] b"},
    {"Code", "In case I forget the code: 692255978202081855.",
     "In case I forget the code: 692 255 978 202 081 855."},
    {"CodeWithAShortLastGroup", "12345", "123 45"},
    {"LeadingZerosKept", "0012300", "001 230 0"},
    {"FourDigitsStayWhole", "Experience: \t\t1250", "Experience: \t\t1250"},
    {"DecimalsStayWhole", "Hitpoints: 1.123456", "Hitpoints: 1.123456"},
};
// A bracketed description is reworded as a whole or not at all: it needs its weight, known fields
// and a closing bracket. The effect loses its label and its first capital, unless it opens with an
// abbreviation such as XP, and may contain commas. Square brackets go only from round a number.
// Five or more digits in a row are split into threes from the left, so 12345 reads 123 45 and
// leading zeros survive, while 1250 and the digits after a decimal point stay whole.
INSTANTIATE_TEST_SUITE_P(Words, SpokenLineTest, ::testing::ValuesIn(word_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Here the expected text is a plain string, since a prompt with nothing to say gives an empty
// string instead of no value.
struct PromptCase {
  const char* label;
  std::string prompt;
  std::string spoken;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.label; }

// A fixture of its own, because the parameter type differs from that of the line tests.
class SpokenPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(SpokenPromptTest, SaysWhatItWaitsFor) {
  EXPECT_EQ(spoken_prompt(GetParam().prompt), GetParam().spoken);
}

// A lone ">", with or without blanks round it, is replaced by a full sentence. Other prompts
// follow the rules for lines: "----" leaves nothing, and 12345678 becomes 123 456 78. A blank
// after the colon is kept, and none is added where the prompt has none.
const PromptCase prompt_cases[] = {
    {"BareAnswerPrompt", ">", "Type it and press Enter: "},
    {"BareAnswerPromptWithBlanks", " > ", "Type it and press Enter: "},
    {"Command", "Command: ", "Command: "},
    {"CommandWithoutBlank", "Command:", "Command:"},
    {"Code", "Code: ", "Code: "},
    {"Attribute", "Attribute: ", "Attribute: "},
    {"SaveName",
     "Enter save file name (or 'B' to go back): ", "Enter save file name (or 'B' to go back): "},
    {"Nothing", "", ""},
    {"DecorationAlone", "----", ""},
    {"ArrowInsideText", "a > b", "a > b"},
    {"LongCodeInAPrompt", "Code 12345678: ", "Code 123 456 78: "},
};
INSTANTIATE_TEST_SUITE_P(Prompts, SpokenPromptTest, ::testing::ValuesIn(prompt_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cellbound
