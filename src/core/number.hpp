#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace cellbound {

// A number that does not fit: whole arithmetic past the 64-bit range, a real too large or not a
// number where a whole one is needed, a real result that is no longer finite. Play never gets
// near these limits; the error keeps a wrong value from passing silently.
struct NumberOverflow : std::overflow_error {
  using std::overflow_error::overflow_error;
};

// Integers a game number is made from: not bool and not the character types, whose values
// are letters rather than amounts.
template <typename I>
concept WholeValue =
    std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char> &&
    !std::same_as<I, signed char> && !std::same_as<I, unsigned char> && !std::same_as<I, wchar_t> &&
    !std::same_as<I, char8_t> && !std::same_as<I, char16_t> && !std::same_as<I, char32_t>;

// A game number: a whole number or a real. The kind matters because it decides how the
// number prints (45 against 45.0) and it survives arithmetic the way the rules expect:
// whole op whole stays whole (except division), any real makes a real.
class Number {
 public:
  constexpr Number() = default;
  template <WholeValue I>
  constexpr Number(I value) : whole_(checked_whole(value)) {}
  template <std::floating_point F>
  constexpr Number(F value) : real_(static_cast<double>(value)), is_real_(true) {}

  static constexpr Number whole(std::int64_t value) { return Number(value); }
  static constexpr Number real(double value) { return Number(value); }

  constexpr bool is_real() const { return is_real_; }
  constexpr bool is_whole() const { return !is_real_; }
  constexpr double as_double() const { return is_real_ ? real_ : static_cast<double>(whole_); }
  // The whole value; a real is truncated toward zero, and one outside the 64-bit range or not
  // a number throws NumberOverflow.
  std::int64_t as_whole() const { return is_real_ ? trunc().whole_ : whole_; }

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
  Number operator-() const;
  Number& operator+=(Number other) { return *this = *this + other; }
  Number& operator-=(Number other) { return *this = *this - other; }

  // Compares values, not kinds: 45 == 45.0. A whole number and a real compare exactly, with no
  // rounding of the whole number through a double.
  friend bool operator==(Number a, Number b);
  friend std::partial_ordering operator<=>(Number a, Number b);

 private:
  template <typename I>
  static constexpr std::int64_t checked_whole(I value) {
    if (!std::in_range<std::int64_t>(value)) throw NumberOverflow("whole number out of range");
    return static_cast<std::int64_t>(value);
  }

  std::int64_t whole_ = 0;
  double real_ = 0.0;
  bool is_real_ = false;
};

// The same value and the same kind: 45 and 45.0 differ here, as they differ in a saved game.
bool same_number(Number a, Number b);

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
