#include <stdlib.h>  // rand_s, with _CRT_RAND_S defined before it

#include "platform/platform.hpp"

namespace cellbound {

std::uint64_t seed_from_system() {
  // rand_s draws from the system's cryptographic source; it cannot fail with a valid pointer.
  unsigned int high = 0;
  unsigned int low = 0;
  rand_s(&high);
  rand_s(&low);
  return (std::uint64_t{high} << 32) | low;
}

}  // namespace cellbound
