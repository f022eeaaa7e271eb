#include "core/number.hpp"

#include <gtest/gtest.h>

namespace cellbound {
namespace {

struct PrintCase {
  Number number;
  const char* text;
};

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
  };
  for (const auto& c : cases) EXPECT_EQ(c.number.to_string(), c.text) << c.text;
}

TEST(NumberTest, FormatsThroughFmtLikeToString) {
  EXPECT_EQ(fmt::format("{} of {}", Number(46.0), Number(45)), "46.0 of 45");
}

TEST(NumberTest, ArithmeticKeepsWholeNumbersWholeUntilARealOrADivisionComesIn) {
  EXPECT_TRUE((Number(2) + Number(3)).is_whole());
  EXPECT_TRUE((Number(2) * Number(3)).is_whole());
  EXPECT_TRUE((Number(2) - Number(3)).is_whole());
  EXPECT_TRUE((Number(2) + Number(3.0)).is_real());
  EXPECT_TRUE((Number(6) / Number(3)).is_real());
  EXPECT_EQ((Number(6) / Number(3)).to_string(), "2.0");
  EXPECT_EQ((Number(45) - Number(10.5)).to_string(), "34.5");
}

struct RoundCase {
  Number number;
  int decimals;
  const char* text;
};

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
  EXPECT_EQ(Number(-2.7).trunc().to_string(), "-2");
  EXPECT_EQ(Number(45).trunc().to_string(), "45");
}

TEST(NumberTest, ComparesValuesAcrossKinds) {
  EXPECT_EQ(Number(45), Number(45.0));
  EXPECT_LT(Number(99.9), Number(100));
  EXPECT_GE(Number(15), Number(14.95));
  EXPECT_GT(Number(99999999999), Number(9999999.5));
}

}  // namespace
}  // namespace cellbound
