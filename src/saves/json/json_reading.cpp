/*
 * Turns parsed JSON values into checked game values, and stops at the first one that does not fit.
 * Each reader tests the kind before it takes the value out, then the range or content, and reports
 * a failure through the Place it was given. Refusing does not return, so the code after a check
 * may rely on it. The narrower readers build on the wider ones: names, choices and sides pass
 * through the text reader first, and whole-valued numbers through the whole-number reader.
 */
#include "saves/json/json_reading.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/utf8.hpp"
#include "saves/json/saved_text.hpp"
#include "saves/save_limits.hpp"

namespace cellbound::saves {

std::string_view kind_of(const InJson& value) {
  // The parser stores whole numbers without a minus sign as unsigned and negative ones as integer,
  // so both kinds share one wording.
  switch (value.type()) {
    case InJson::value_t::null:
      return "null";
    case InJson::value_t::boolean:
      return "true or false";
    case InJson::value_t::number_integer:
    case InJson::value_t::number_unsigned:
      return "a whole number";
    case InJson::value_t::number_float:
      return "a real";
    case InJson::value_t::string:
      return "a text";
    case InJson::value_t::array:
      return "a list";
    case InJson::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

void Place::refuse(std::string_view what) const {
  // The qualifier is needed: a bare refuse would find this member again and recurse.
  saves::refuse(fmt::format("{}: {}", describe(), what));
}

void Place::wrong_kind(const InJson& value, std::string_view expected) const {
  refuse(fmt::format("expected {}, found {}", expected, kind_of(value)));
}

std::string Place::describe() const {
  if (!within_) return where_;
  // Numbers count from 1, so 0 marks a named field. Place("save").field("rooms").at(2) reads
  // "save, 'rooms', item 3".
  if (number_ > 0) return fmt::format("{}, item {}", within_->describe(), number_);
  return fmt::format("{}, '{}'", within_->describe(), name_);
}

const InJson& member(const InJson& object, std::string_view key, const Place& place) {
  // On a value that is not an object, find gives end() too, so it is refused as a missing key, not
  // as a wrong kind.
  const auto found = object.find(key);
  if (found == object.end()) place.refuse(fmt::format("'{}' is missing", key));
  return *found;
}

std::int64_t whole(const InJson& value, std::int64_t low, std::int64_t high, const Place& place) {
  std::int64_t result = 0;
  // Unsigned must be tested first, because is_number_integer() is true for it as well. Comparing
  // before the cast keeps a value above the signed range from turning negative. This needs a high
  // that is not negative.
  if (value.is_number_unsigned()) {
    const auto big = value.get<std::uint64_t>();
    if (big > static_cast<std::uint64_t>(high)) {
      place.refuse(fmt::format("{} is out of range ({} to {})", big, low, high));
    }
    result = static_cast<std::int64_t>(big);
  } else if (value.is_number_integer()) {
    result = value.get<std::int64_t>();
  } else {
    place.wrong_kind(value, "a whole number");
  }
  if (result < low || result > high) {
    place.refuse(fmt::format("{} is out of range ({} to {})", result, low, high));
  }
  return result;
}

Number number(const InJson& value, std::int64_t bound, const Place& place) {
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // A NaN compares false with everything and would slip through the bound check below.
    if (!std::isfinite(real)) place.refuse("the number is not finite");
    if (std::fabs(real) > static_cast<double>(bound)) {
      place.refuse(fmt::format("{} is out of range (-{} to {})", real, bound, bound));
    }
    return Number::real(real);
  }
  if (!value.is_number()) place.wrong_kind(value, "a number");
  return Number::whole(whole(value, -bound, bound, place));
}

std::string text(const InJson& value, const Place& place, LineBreaks line_breaks) {
  std::string result;
  if (value.is_string()) {
    result = value.get<std::string>();
  } else if (value.is_object() && value.size() == 1 && value.contains("hex")) {
    const InJson& hex = value["hex"];
    if (!hex.is_string()) place.wrong_kind(hex, "a text of hexadecimal digits");
    const auto& digits = hex.get_ref<const std::string&>();
    // Two digits make one byte, so an overlong text is refused before it is decoded.
    if (digits.size() > 2 * max_text_bytes) place.refuse("the text is too long");
    auto bytes = from_hex(digits);
    if (!bytes) place.refuse("the text is not hexadecimal digits");
    result = std::move(*bytes);
  } else {
    place.wrong_kind(value, "a text");
  }
  // Decoded bytes meet the same rules as a plain text.
  if (const std::optional<std::string> why = text_refusal(result, line_breaks)) place.refuse(*why);
  return result;
}

std::string name(const InJson& value, const Place& place) {
  std::string result = text(value, place);
  if (const std::optional<std::string> why = name_refusal(result)) place.refuse(*why);
  return result;
}

std::string one_of(const InJson& value, std::initializer_list<std::string_view> allowed,
                   const Place& place) {
  std::string result = text(value, place);
  if (std::find(allowed.begin(), allowed.end(), result) == allowed.end()) {
    std::string expected;
    for (const std::string_view option : allowed) {
      expected += expected.empty() ? "" : " or ";
      expected += fmt::format("\"{}\"", option);
    }
    place.refuse(fmt::format("expected {}", expected));
  }
  return result;
}

bool boolean(const InJson& value, const Place& place) {
  if (!value.is_boolean()) place.wrong_kind(value, "true or false");
  return value.get<bool>();
}

const InJson& list(const InJson& value, const Place& place) {
  if (!value.is_array()) place.wrong_kind(value, "a list");
  return value;
}

const InJson& object(const InJson& value, const Place& place) {
  if (!value.is_object()) place.wrong_kind(value, "an object");
  return value;
}

Side side(const InJson& value, const Place& place) {
  // Dereferenced unchecked, so the list may hold only names that side_by_name knows.
  return *side_by_name(one_of(value, {"North", "West", "East", "South"}, place));
}

std::optional<std::string> from_hex(std::string_view hex) {
  // An even length also keeps hex[i + 1] within the text. No digits give an empty text, not a
  // failure.
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "4a" gives 4 * 16 + 10 = 74, the letter J.
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace cellbound::saves
