#pragma once

// Reading values out of a saved game's JSON: each reader checks the value's kind and range and
// refuses anything else with a reason that names where the value stands in the file.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/number.hpp"
#include "core/side.hpp"
#include "core/utf8.hpp"
#include "saves/json/save_refusal.hpp"

namespace cellbound::saves {

// A saved game as read: objects keep their keys sorted, so a key is found without a scan.
using InJson = nlohmann::json;

// "a whole number", "a text", ... for the reason that refuses a value of the wrong kind.
std::string_view kind_of(const InJson& value);

// Where a value stands in the file, for the reason shown when it is wrong. A place within
// another refers to it and is spelt out only when something is refused, so both must live
// until then.
class Place {
 public:
  explicit Place(std::string where) : where_(std::move(where)) {}
  Place field(std::string_view name) const { return Place(this, name, 0); }
  Place at(std::size_t index) const { return Place(this, {}, index + 1); }
  [[noreturn]] void refuse(std::string_view what) const;
  [[noreturn]] void wrong_kind(const InJson& value, std::string_view expected) const;
  std::string describe() const;

 private:
  Place(const Place* within, std::string_view name, std::size_t number)
      : within_(within), name_(name), number_(number) {}

  const Place* within_ = nullptr;
  std::string where_;
  std::string_view name_;
  std::size_t number_ = 0;
};

// The member of an object; refused when it is missing.
const InJson& member(const InJson& object, std::string_view key, const Place& place);

// A whole number from low to high.
std::int64_t whole(const InJson& value, std::int64_t low, std::int64_t high, const Place& place);
// A whole number or a real, keeping its kind, from -bound to bound.
Number number(const InJson& value, std::int64_t bound, const Place& place);
// A text: UTF-8 as it stands, or {"hex": "..."} with its bytes in hexadecimal. Refused when it
// breaks the rules of saved_text.hpp.
std::string text(const InJson& value, const Place& place,
                 LineBreaks line_breaks = LineBreaks::Refused);
// A being's name: a text of at most max_name_bytes.
std::string name(const InJson& value, const Place& place);
// A text that must be one of a few values.
std::string one_of(const InJson& value, std::initializer_list<std::string_view> allowed,
                   const Place& place);
bool boolean(const InJson& value, const Place& place);
// The value itself, once it is known to be a list or an object.
const InJson& list(const InJson& value, const Place& place);
const InJson& object(const InJson& value, const Place& place);
Side side(const InJson& value, const Place& place);

// A two-valued state, read back by its parse function; the refusal names both texts.
template <typename State>
State state(const InJson& value, std::optional<State> (*parse)(std::string_view), State first,
            State second, const Place& place) {
  if (const auto found = parse(text(value, place))) return *found;
  place.refuse(fmt::format("expected \"{}\" or \"{}\"", first, second));
}

// The bytes that hexadecimal digits stand for; nothing when they are not digits in pairs.
std::optional<std::string> from_hex(std::string_view hex);

}  // namespace cellbound::saves
