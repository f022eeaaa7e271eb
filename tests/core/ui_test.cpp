/*
 * Checks how typed lines become numbers, how case changes treat other characters, and how text
 * reaches the screen. The two parsers differ in strictness: one forgives blanks, signs and leading
 * zeros, the other refuses them. The screen test stacks a wrapping console on a scripted terminal
 * and reads back what that terminal showed.
 */
#include "core/ui.hpp"

#include <gtest/gtest.h>

#include "console/wrapping_console.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

TEST(ParseWholeTest, AcceptsBlanksSignsAndLeadingZeros) {
  const std::pair<const char*, std::int64_t> accepted[] = {
      {"2", 2}, {"02", 2}, {" 3 ", 3}, {"+4", 4}, {"-1", -1}, {"\t1", 1}, {"0", 0}, {"007", 7}};
  for (const auto& [line, value] : accepted) EXPECT_EQ(parse_whole(line), value) << line;
}

TEST(ParseWholeTest, RefusesWhatIsNotAWholeNumber) {
  // The long run of nines does not fit in 64 bits and must give nothing, not a wrapped value.
  for (const char* line : {"", " ", "north", "1.0", "1a", "+", "- 1", "1 2", "0x1", "１",
                           "99999999999999999999999", "--2", "+-2", "-+2", "++2"}) {
    EXPECT_EQ(parse_whole(line), std::nullopt) << line;
  }
}

TEST(ParseExactNumberTest, TakesOnlyThePlainDigits) {
  EXPECT_EQ(parse_exact_number("9"), 9);
  EXPECT_EQ(parse_exact_number("12"), 12);
  for (const char* line : {"", "09", " 9", "9 ", "+9", "-1", "1.0", "a"}) {
    EXPECT_EQ(parse_exact_number(line), std::nullopt) << line;
  }
}

TEST(CaseTest, ChangesOnlyLetters) {
  EXPECT_EQ(to_lower("LeVer 1"), "lever 1");
  EXPECT_EQ(to_upper("m1 ⌂"), "M1 ⌂");
}

TEST(ShowTextTest, ClearsShowsTheTextAsItsKindAndPauses) {
  testing::ScriptedConsole terminal({"", ""});
  terminal.resize({20, 10});
  WrappingConsole window(terminal);
  show_text(window, Text::Prose, "one two three four five\nsix");
  EXPECT_EQ(terminal.screens(),
            (std::vector<std::string>{"", "one two three four\nfive six\n>\n"}));
  show_text(window, Text::Lines, "one two three four five\nsix");
  EXPECT_EQ(terminal.last_screen(), "one two three four\nfive\nsix\n>\n");
}

}  // namespace
}  // namespace cellbound
