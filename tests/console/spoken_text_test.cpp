#include "console/spoken_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace cellbound {
namespace {

struct SpokenLineCase {
  const char* label;
  std::string line;
  std::optional<std::string> spoken;  // nothing: the line is left out
};

void PrintTo(const SpokenLineCase& c, std::ostream* os) { *os << c.label; }

class SpokenLineTest : public ::testing::TestWithParam<SpokenLineCase> {};

TEST_P(SpokenLineTest, ReadsAsItsWordsOrNothing) {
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

struct PromptCase {
  const char* label;
  std::string prompt;
  std::string spoken;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.label; }

class SpokenPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(SpokenPromptTest, SaysWhatItWaitsFor) {
  EXPECT_EQ(spoken_prompt(GetParam().prompt), GetParam().spoken);
}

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
};
INSTANTIATE_TEST_SUITE_P(Prompts, SpokenPromptTest, ::testing::ValuesIn(prompt_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cellbound
