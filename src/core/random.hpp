#pragma once

#include <cmath>
#include <limits>
#include <random>

namespace cellbound {

// The game's only source of chance.
class Random {
 public:
  virtual ~Random() = default;
  // A uniform real between a and b; both bounds are possible values.
  virtual double uniform(double a, double b) = 0;
};

class SystemRandom final : public Random {
 public:
  SystemRandom() : engine_(std::random_device{}()) {}
  double uniform(double a, double b) override {
    // nextafter makes the upper bound reachable.
    std::uniform_real_distribution<double> distribution(
        a, std::nextafter(b, std::numeric_limits<double>::max()));
    return distribution(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace cellbound
