#include "saves/json_writing.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace cellbound::saves {

namespace {

// The exponent as JSON writers commonly give it: a sign and at least two digits.
void append_exponent(std::string& out, int exponent) {
  out += exponent < 0 ? "e-" : "e+";
  const int size = std::abs(exponent);
  if (size < 10) out += '0';
  out += std::to_string(size);
}

// The shortest digits that read back as `value`, laid out as the files of earlier versions have
// them: in plain decimals from 0.0001 to below 1e15, with ".0" when whole, and otherwise as
// d.ddde+XX.
std::string real_text(double value) {
  if (!std::isfinite(value)) return "null";  // as JSON has no such number
  std::string out;
  if (std::signbit(value)) out += '-';
  value = std::abs(value);
  if (value == 0) return out + "0.0";

  // fmt gives the shortest digits that read back as the value, in plain decimals or with an
  // exponent: taken apart here into the digits alone and where the point stands.
  const std::string shortest = fmt::format("{}", value);
  const std::size_t e = shortest.find('e');
  const std::string_view mantissa = std::string_view(shortest).substr(0, e);
  const std::size_t dot = mantissa.find('.');
  int point = static_cast<int>(dot == std::string_view::npos ? mantissa.size() : dot);
  if (e != std::string::npos) point += std::atoi(shortest.c_str() + e + 1);
  std::string digits;
  for (const char c : mantissa) {
    if (c == '.') continue;
    if (c == '0' && digits.empty()) {
      --point;  // a leading zero: 0.001
    } else {
      digits += c;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);  // trailing zeros: 1000.0

  // The value is 0.digits times ten to the `point`.
  const int length = static_cast<int>(digits.size());
  constexpr int most_point = std::numeric_limits<double>::digits10;  // 15
  constexpr int least_point = -4;
  if (length <= point && point <= most_point) {
    out += digits;
    out.append(static_cast<std::size_t>(point - length), '0');
    out += ".0";
  } else if (0 < point && point <= most_point) {
    out += std::string_view(digits).substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += std::string_view(digits).substr(static_cast<std::size_t>(point));
  } else if (least_point < point && point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (length > 1) {
      out += '.';
      out += std::string_view(digits).substr(1);
    }
    append_exponent(out, point - 1);
  }
  return out;
}

}  // namespace

JsonText::JsonText(double value) : text_(real_text(value)) {}

JsonText::JsonText(std::string_view value) {
  static constexpr char hex[] = "0123456789abcdef";
  text_.reserve(value.size() + 2);
  text_ += '"';
  for (std::size_t at = 0; at < value.size(); ++at) {
    // A run of characters that stand as they are (UTF-8 too), most of every text, is copied at
    // once.
    std::size_t end = at;
    while (end < value.size() && static_cast<unsigned char>(value[end]) >= 0x20 &&
           value[end] != '"' && value[end] != '\\') {
      ++end;
    }
    text_.append(value.substr(at, end - at));
    if (end == value.size()) break;
    at = end;
    const char c = value[at];
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\b':
        text_ += "\\b";
        break;
      case '\f':
        text_ += "\\f";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default:  // another control character
        text_ += "\\u00";
        text_ += hex[static_cast<unsigned char>(c) >> 4];
        text_ += hex[static_cast<unsigned char>(c) & 0xF];
    }
  }
  text_ += '"';
}

JsonText JsonText::array(std::initializer_list<JsonText> items) {
  JsonText list;
  list.text_ = "[]";
  for (const JsonText& item : items) list.push_back(item);
  return list;
}

JsonText JsonText::object(std::initializer_list<std::pair<std::string_view, JsonText>> members) {
  JsonText object;
  object.text_ = "{}";
  for (const auto& [key, value] : members) object.add(key, value);
  return object;
}

void JsonText::open_for_entry() {
  text_.pop_back();
  if (text_.size() > 1) text_ += ',';
}

void JsonText::push_back(const JsonText& item) {
  open_for_entry();
  text_ += item.text_;
  text_ += ']';
}

void JsonText::add(std::string_view key, const JsonText& value) {
  open_for_entry();
  text_ += JsonText(key).text_;
  text_ += ':';
  text_ += value.text_;
  text_ += '}';
}

}  // namespace cellbound::saves
