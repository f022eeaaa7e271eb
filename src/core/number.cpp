#include "core/number.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include <fmt/format.h>

namespace cellbound {

namespace {

// 2 to the 63rd, the first real above every 64-bit whole number.
constexpr double two_to_63 = 9223372036854775808.0;

double finite(double value) {
  if (!std::isfinite(value)) throw NumberOverflow("real number out of range");
  return value;
}

// Whole arithmetic through the compiler's checked built-ins: a result that does not fit throws.
template <typename Operation>
std::int64_t checked(Operation operation, std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (operation(a, b, &result)) throw NumberOverflow("whole number out of range");
  return result;
}
constexpr auto add = [](std::int64_t a, std::int64_t b, std::int64_t* r) {
  return __builtin_add_overflow(a, b, r);
};
constexpr auto subtract = [](std::int64_t a, std::int64_t b, std::int64_t* r) {
  return __builtin_sub_overflow(a, b, r);
};
constexpr auto multiply = [](std::int64_t a, std::int64_t b, std::int64_t* r) {
  return __builtin_mul_overflow(a, b, r);
};

// Orders a 64-bit whole number against a real without rounding either.
std::partial_ordering compare_exactly(std::int64_t whole, double real) {
  if (std::isnan(real)) return std::partial_ordering::unordered;
  if (real >= two_to_63) return std::partial_ordering::less;
  if (real < -two_to_63) return std::partial_ordering::greater;
  // Inside the range the truncated real is a 64-bit whole number exactly.
  const double truncated = std::trunc(real);
  const auto real_whole = static_cast<std::int64_t>(truncated);
  if (whole != real_whole) return whole <=> real_whole;
  return 0.0 <=> real - truncated;
}

// The real's digits without an exponent: a whole real with every digit exact, any other with
// its shortest round-trip digits, as std::to_chars writes them in fixed form (which the browser
// build's standard library lacks for reals).
std::string fixed_digits(double real) {
  if (std::trunc(real) == real) return fmt::format("{:.0f}", real);
  std::string text = fmt::format("{}", real);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // A real that is not whole and comes in exponent form ("1.5e-07") is below 1e-4: its digits
  // go after the point and its zeros.
  const int exponent = std::atoi(text.c_str() + e + 1);
  text.resize(e);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.erase(dot, 1);
  const auto zeros = static_cast<std::size_t>(-exponent - 1);
  return (negative ? "-0." : "0.") + std::string(zeros, '0') + text;
}

}  // namespace

Number Number::round(int decimals) const {
  if (!is_real_) return *this;
  const double scale = std::pow(10.0, decimals);
  // nearbyint follows the default rounding mode, which sends ties to the even neighbour.
  return Number(finite(std::nearbyint(real_ * scale) / scale));
}

Number Number::trunc() const {
  if (!is_real_) return *this;
  if (!(real_ >= -two_to_63 && real_ < two_to_63)) {  // also false for NaN
    throw NumberOverflow("real number has no whole value");
  }
  return Number(static_cast<std::int64_t>(std::trunc(real_)));
}

std::string Number::to_string() const {
  if (!is_real_) return std::to_string(whole_);
  if (std::isnan(real_)) return "nan";
  if (std::isinf(real_)) return real_ < 0 ? "-inf" : "inf";
  std::string text = fixed_digits(real_);
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '.'; })) text += ".0";
  return text;
}

Number Number::operator-() const {
  return is_real_ ? Number(-real_) : Number(checked(subtract, 0, whole_));
}

Number operator+(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(checked(add, a.whole_, b.whole_));
  return Number(finite(a.as_double() + b.as_double()));
}

Number operator-(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(checked(subtract, a.whole_, b.whole_));
  return Number(finite(a.as_double() - b.as_double()));
}

Number operator*(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(checked(multiply, a.whole_, b.whole_));
  return Number(finite(a.as_double() * b.as_double()));
}

Number operator/(Number a, Number b) { return Number(finite(a.as_double() / b.as_double())); }

bool operator==(Number a, Number b) { return (a <=> b) == 0; }

std::partial_ordering operator<=>(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return a.whole_ <=> b.whole_;
  if (a.is_real() && b.is_real()) return a.real_ <=> b.real_;
  if (a.is_whole()) return compare_exactly(a.whole_, b.real_);
  return 0 <=> compare_exactly(b.whole_, a.real_);
}

bool same_number(Number a, Number b) { return a.is_real() == b.is_real() && a == b; }

std::ostream& operator<<(std::ostream& out, const Number& number) {
  return out << number.to_string();
}

}  // namespace cellbound
