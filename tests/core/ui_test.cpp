#include "core/ui.hpp"

#include <gtest/gtest.h>

namespace cellbound {
namespace {

TEST(ParseWholeTest, AcceptsBlanksSignsAndLeadingZeros) {
  const std::pair<const char*, std::int64_t> accepted[] = {
      {"2", 2}, {"02", 2}, {" 3 ", 3}, {"+4", 4}, {"-1", -1}, {"\t1", 1}, {"0", 0}, {"007", 7}};
  for (const auto& [line, value] : accepted) EXPECT_EQ(parse_whole(line), value) << line;
}

TEST(ParseWholeTest, RefusesWhatIsNotAWholeNumber) {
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

}  // namespace
}  // namespace cellbound
