#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/random.hpp"

namespace cellbound {
namespace {

std::vector<double> draws(std::uint64_t seed, int count) {
  SeededRandom random(seed);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(random.uniform(0, 100));
  return values;
}

TEST(SeededRandomTest, OneSeedGivesOneSequenceAndAnotherSeedAnother) {
  EXPECT_EQ(draws(42, 1000), draws(42, 1000));
  EXPECT_NE(draws(42, 1000), draws(43, 1000));
}

// The engine's first output for its default seed is fixed by the C++ standard; pinning the real
// it becomes keeps games repeatable across systems and releases.
TEST(SeededRandomTest, FirstDrawOfTheDefaultSeedIsPinned) {
  SeededRandom random(5489);
  const std::uint64_t first_output = 14514284786278117030u;
  EXPECT_EQ(random.uniform(0.95, 1.05), uniform_from_bits(first_output, 0.95, 1.05));
  EXPECT_DOUBLE_EQ(uniform_from_bits(first_output, 0, 1),
                   static_cast<double>(first_output >> 11) / 9007199254740991.0);
}

TEST(SeededRandomTest, BitsReachBothBoundsExactlyAndStayInside) {
  const std::uint64_t all_set = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(uniform_from_bits(0, 0.95, 1.05), 0.95);
  EXPECT_EQ(uniform_from_bits(all_set, 0.95, 1.05), 1.05);
  EXPECT_EQ(uniform_from_bits(all_set - 2047, 0.95, 1.05), 1.05);  // the low bits do not count
  EXPECT_LT(uniform_from_bits(all_set >> 1, 0.95, 1.05), 1.0000001);
  SeededRandom random(7);
  for (int i = 0; i < 100000; ++i) {
    const double value = random.uniform(0.95, 1.05);
    ASSERT_GE(value, 0.95);
    ASSERT_LE(value, 1.05);
  }
}

}  // namespace
}  // namespace cellbound
