#include <unistd.h>

#include <random>

#include "platform/platform.hpp"

namespace cellbound {

std::uint64_t seed_from_system() {
  std::uint64_t seed = 0;
  if (::getentropy(&seed, sizeof seed) == 0) return seed;
  // A kernel too old for getentropy: the library's own source.
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace cellbound
