#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>

#include <fmt/format.h>

namespace cellbound {

// A game number: a whole number or a real. The kind matters because it decides how the
// number prints (45 against 45.0) and it survives arithmetic the way the rules expect:
// whole op whole stays whole (except division), any real makes a real.
class Number {
 public:
  constexpr Number() = default;
  template <std::integral I>
  constexpr Number(I value) : whole_(static_cast<std::int64_t>(value)) {}
  template <std::floating_point F>
  constexpr Number(F value) : real_(static_cast<double>(value)), is_real_(true) {}

  static constexpr Number whole(std::int64_t value) { return Number(value); }
  static constexpr Number real(double value) { return Number(value); }

  constexpr bool is_real() const { return is_real_; }
  constexpr bool is_whole() const { return !is_real_; }
  constexpr double as_double() const { return is_real_ ? real_ : static_cast<double>(whole_); }
  // The whole value; only meaningful for a whole number (a real is truncated).
  constexpr std::int64_t as_whole() const {
    return is_real_ ? static_cast<std::int64_t>(real_) : whole_;
  }

  // Rounds to n decimals, ties to the even neighbour; keeps the kind.
  Number round(int decimals) const;
  // Drops the fraction (toward zero); always a whole number.
  Number trunc() const;

  // Digits for a whole number; the shortest form that reads back the same, with at least one
  // decimal, for a real (45.0, 7.5, 0.30000000000000004).
  std::string to_string() const;

  friend Number operator+(Number a, Number b);
  friend Number operator-(Number a, Number b);
  friend Number operator*(Number a, Number b);
  friend Number operator/(Number a, Number b);  // always a real
  Number operator-() const { return is_real_ ? Number(-real_) : Number(-whole_); }
  Number& operator+=(Number other) { return *this = *this + other; }
  Number& operator-=(Number other) { return *this = *this - other; }

  // Compares values, not kinds: 45 == 45.0.
  friend bool operator==(Number a, Number b);
  friend std::partial_ordering operator<=>(Number a, Number b);

 private:
  std::int64_t whole_ = 0;
  double real_ = 0.0;
  bool is_real_ = false;
};

// Prints as the game does (for logs and test messages).
std::ostream& operator<<(std::ostream& out, const Number& number);

}  // namespace cellbound

template <>
struct fmt::formatter<cellbound::Number> : fmt::formatter<std::string_view> {
  template <typename Context>
  auto format(const cellbound::Number& number, Context& ctx) const {
    return fmt::formatter<std::string_view>::format(number.to_string(), ctx);
  }
};
