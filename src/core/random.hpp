#pragma once

#include <cstdint>
#include <random>

namespace cellbound {

// The game's only source of chance.
class Random {
 public:
  virtual ~Random() = default;
  // A uniform real between a and b; both bounds are possible values.
  virtual double uniform(double a, double b) = 0;
};

// Turns 64 random bits into a real in [a, b]: the top 53 bits spread evenly over the range, with
// all bits clear giving a and all bits set giving b.
inline double uniform_from_bits(std::uint64_t bits, double a, double b) {
  constexpr std::uint64_t top = (std::uint64_t{1} << 53) - 1;
  const std::uint64_t step = bits >> 11;
  if (step == top) return b;
  return a + (b - a) * (static_cast<double>(step) / static_cast<double>(top));
}

// Chance from a seed. The engine's output is fixed by the C++ standard and the conversion to a
// real is our own, so one seed plays the same game on every system and standard library.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double uniform(double a, double b) override { return uniform_from_bits(engine_(), a, b); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace cellbound
