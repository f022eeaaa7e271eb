#include "core/number.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace cellbound {

Number Number::round(int decimals) const {
  if (!is_real_) return *this;
  const double scale = std::pow(10.0, decimals);
  // nearbyint follows the default rounding mode, which sends ties to the even neighbour.
  return Number(std::nearbyint(real_ * scale) / scale);
}

Number Number::trunc() const {
  return is_real_ ? Number(static_cast<std::int64_t>(std::trunc(real_))) : *this;
}

std::string Number::to_string() const {
  if (!is_real_) return std::to_string(whole_);
  if (std::isnan(real_)) return "nan";
  if (std::isinf(real_)) return real_ < 0 ? "-inf" : "inf";
  std::array<char, 400> buffer{};
  // Shortest round-trip digits, written out without an exponent.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), real_, std::chars_format::fixed);
  std::string text(buffer.data(), result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

Number operator+(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(a.whole_ + b.whole_);
  return Number(a.as_double() + b.as_double());
}

Number operator-(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(a.whole_ - b.whole_);
  return Number(a.as_double() - b.as_double());
}

Number operator*(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return Number(a.whole_ * b.whole_);
  return Number(a.as_double() * b.as_double());
}

Number operator/(Number a, Number b) { return Number(a.as_double() / b.as_double()); }

bool operator==(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return a.whole_ == b.whole_;
  return a.as_double() == b.as_double();
}

std::partial_ordering operator<=>(Number a, Number b) {
  if (a.is_whole() && b.is_whole()) return a.whole_ <=> b.whole_;
  return a.as_double() <=> b.as_double();
}

std::ostream& operator<<(std::ostream& out, const Number& number) {
  return out << number.to_string();
}

}  // namespace cellbound
