/*
 * Checks Number, which holds either a 64-bit whole number or a real, through its printing,
 * arithmetic, rounding, comparison and conversions. Many tests compare the text of to_string
 * rather than the Number itself, because 45 and 45.0 compare equal and only the text tells the two
 * kinds apart. Operations whose result cannot be held must throw NumberOverflow. The assertions at
 * the end are settled at compile time and fix which argument types a Number can be built from.
 */
#include "core/number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace cellbound {
namespace {

struct PrintCase {
  Number number;
  const char* text;
};

// A real keeps its decimal point even when its value is whole, so 45.0 never prints like 45. Large
// reals show the value the double holds: the double nearest to 1e23 is 99999999999999991611392,
// and those digits are expected in full.
TEST(NumberTest, PrintsWholeNumbersAsDigitsAndRealsWithAtLeastOneDecimal) {
  const PrintCase cases[] = {
      {Number(45), "45"},
      {Number(45.0), "45.0"},
      {Number(7.5), "7.5"},
      {Number(0.25), "0.25"},
      {Number(0.1) * Number(3), "0.30000000000000004"},
      {Number(5.000000000000004), "5.000000000000004"},
      {Number(-3), "-3"},
      {Number(-2.5), "-2.5"},
      {Number(99999999999), "99999999999"},
      {Number(99999999999.0), "99999999999.0"},
      {Number(0.0), "0.0"},
      {Number(1e16), "10000000000000000.0"},
      // Written out without an exponent, however small or large.
      {Number(1.5e-7), "0.00000015"},
      {Number(-1.25e-5), "-0.0000125"},
      {Number(0.0001), "0.0001"},
      {Number(1.2345e20), "123450000000000000000.0"},
      {Number(1e23), "99999999999999991611392.0"},
      {Number(-0.0), "-0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.number.to_string(), c.text) << c.text;
}

// No fmt header is included here, so number.hpp has to keep bringing in fmt::format.
TEST(NumberTest, FormatsThroughFmtLikeToString) {
  EXPECT_EQ(fmt::format("{} of {}", Number(46.0), Number(45)), "46.0 of 45");
}

TEST(NumberTest, ArithmeticKeepsWholeNumbersWholeUntilARealOrADivisionComesIn) {
  EXPECT_TRUE((Number(2) + Number(3)).is_whole());
  EXPECT_TRUE((Number(2) * Number(3)).is_whole());
  EXPECT_TRUE((Number(2) - Number(3)).is_whole());
  EXPECT_TRUE((Number(2) + Number(3.0)).is_real());
  // Division gives a real even when nothing is left over: 6 / 3 is 2.0, not 2.
  EXPECT_TRUE((Number(6) / Number(3)).is_real());
  EXPECT_EQ((Number(6) / Number(3)).to_string(), "2.0");
  EXPECT_EQ((Number(45) - Number(10.5)).to_string(), "34.5");
}

struct RoundCase {
  Number number;
  int decimals;
  const char* text;
};

// Halves go to the even neighbour on both sides of zero: 0.125 to two decimals is 12.5 hundredths,
// which becomes 12 and prints 0.12. A whole number comes back whole whatever the decimals, so 45
// gains no ".0".
TEST(NumberTest, RoundsHalvesToTheEvenNeighbourAndKeepsTheKind) {
  const RoundCase cases[] = {
      {Number(0.25), 1, "0.2"},  // 2.5 rounds to 2
      {Number(0.35), 1, "0.4"},  // 0.35 * 10 is 3.5 in floating point, rounds to 4
      {Number(2.5), 0, "2.0"},
      {Number(3.5), 0, "4.0"},
      {Number(-2.5), 0, "-2.0"},
      {Number(44.6 + 1), 0, "46.0"},
      {Number(52.34), 1, "52.3"},
      {Number(45), 1, "45"},
      {Number(99999999999), 2, "99999999999"},
      {Number(0.125), 2, "0.12"},
      {Number(-0.35), 1, "-0.4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.number.round(c.decimals).to_string(), c.text) << c.number.to_string();
  }
}

TEST(NumberTest, TruncationGoesTowardZeroAndGivesAWholeNumber) {
  EXPECT_EQ(Number(0.1).trunc().to_string(), "0");
  EXPECT_EQ(Number(99.9).trunc().to_string(), "99");
  // Toward zero means -2; rounding down would give -3.
  EXPECT_EQ(Number(-2.7).trunc().to_string(), "-2");
  EXPECT_EQ(Number(45).trunc().to_string(), "45");
}

TEST(NumberTest, ComparesValuesAcrossKinds) {
  EXPECT_EQ(Number(45), Number(45.0));
  EXPECT_LT(Number(99.9), Number(100));
  EXPECT_GE(Number(15), Number(14.95));
  EXPECT_GT(Number(99999999999), Number(9999999.5));
}

// Every int64 against the reals near it: a double cannot hold 2^53 + 1, so rounding the whole
// number through a double would call these equal.
TEST(NumberTest, ComparesWholeNumbersWithRealsExactly) {
  constexpr std::int64_t two_to_53 = std::int64_t{1} << 53;
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // 9007199254740992.0 is 2^53 itself, one less than the whole number beside it.
  EXPECT_NE(Number(two_to_53 + 1), Number(9007199254740992.0));
  EXPECT_GT(Number(two_to_53 + 1), Number(9007199254740992.0));
  EXPECT_LT(Number(9007199254740992.0), Number(two_to_53 + 1));
  EXPECT_LT(Number(max), Number(9223372036854775808.0));  // 2^63 is above every int64
  EXPECT_EQ(Number(min), Number(-9223372036854775808.0));
  EXPECT_GT(Number(min), Number(-1e19));
  // Cutting the fraction off 2.5 or -2.5 would leave a tie with the whole number. The fraction has
  // to decide, and it does so in opposite directions: 2 is below 2.5, but -2 is above -2.5.
  EXPECT_LT(Number(2), Number(2.5));
  EXPECT_GT(Number(-2), Number(-2.5));
  EXPECT_EQ(Number(-3), Number(-3.0));
  const Number nan = Number(std::nan(""));
  EXPECT_FALSE(Number(1) == nan);
  EXPECT_FALSE(Number(1) < nan);
  // Rules out writing >= as the negation of <: nan < 1 is false, so its negation would be true
  // here.
  EXPECT_FALSE(nan >= Number(1));
}

TEST(NumberTest, WholeArithmeticThatDoesNotFitThrowsInsteadOfWrapping) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    // A plain function pointer puts the work off until the call inside EXPECT_THROW; a Number
    // computed while the table is built would throw outside it. Only lambdas without captures
    // convert to it, which works here because max and min are constexpr.
    Number (*operation)();
  };
  // The negative range reaches one further than the positive, so -min would be 2^63, one above
  // max. Reals are held to a limit too: 1.7e308 * 2 passes the largest double and must throw
  // instead of becoming infinity.
  const Case overflowing[] = {
      {"max + 1", [] { return Number(max) + Number(1); }},
      {"min - 1", [] { return Number(min) - Number(1); }},
      {"max * 2", [] { return Number(max) * Number(2); }},
      {"min * -1", [] { return Number(min) * Number(-1); }},
      {"-min", [] { return -Number(min); }},
      {"unsigned max", [] { return Number(std::numeric_limits<std::uint64_t>::max()); }},
      {"real max * 2", [] { return Number(1.7e308) * Number(2); }},
      {"real / 0", [] { return Number(1) / Number(0); }},
      {"round of the largest real", [] { return Number(1.7e308).round(10); }},
  };
  for (const Case& c : overflowing) EXPECT_THROW(c.operation(), NumberOverflow) << c.name;

  // Right at the limits nothing is lost.
  EXPECT_EQ((Number(max - 1) + Number(1)).to_string(), "9223372036854775807");
  EXPECT_EQ((Number(min + 1) - Number(1)).to_string(), "-9223372036854775808");
  // An unsigned argument is judged by its value, not its type: 2^63 - 1 fits, while the largest
  // uint64 in the table above throws.
  EXPECT_EQ(Number(std::uint64_t{max}).to_string(), "9223372036854775807");
}

TEST(NumberTest, RealsWithoutAWholeValueThrowWhenOneIsAskedFor) {
  // The bounds for a real are lopsided: 2^63 is already one too many, while -2^63 is exactly the
  // smallest int64 and passes.
  EXPECT_THROW(Number(9223372036854775808.0).trunc(), NumberOverflow);
  EXPECT_THROW(Number(-1e19).trunc(), NumberOverflow);
  EXPECT_THROW(Number(std::nan("")).trunc(), NumberOverflow);
  EXPECT_THROW(Number(std::numeric_limits<double>::infinity()).as_whole(), NumberOverflow);
  EXPECT_EQ(Number(-9223372036854775808.0).trunc().to_string(), "-9223372036854775808");
  // This is 2^63 - 1024, the largest double below 2^63, since doubles of that size lie 1024 apart.
  EXPECT_EQ(Number(9223372036854774784.0).as_whole(), 9223372036854774784);
}

// Neither a truth value nor a letter is an amount.
static_assert(!std::is_constructible_v<Number, bool>);
// To C++ the character types and bool are integral and convert to numbers implicitly, so a
// constructor open to any integer or to double would let them in.
static_assert(!std::is_constructible_v<Number, char>);
static_assert(!std::is_constructible_v<Number, unsigned char>);
static_assert(!std::is_constructible_v<Number, char32_t>);
static_assert(std::is_constructible_v<Number, short>);
static_assert(std::is_constructible_v<Number, std::size_t>);

}  // namespace
}  // namespace cellbound
