#pragma once

// Writing a saved game's JSON: each value becomes its text at once, compact and with an
// object's keys in the order they are added, so that a player who opens the file reads it in
// the game's order. Texts keep their UTF-8 and escape only what JSON asks (quotes, backslashes
// and control characters); reals are written in the shortest form that reads back the same,
// with ".0" when whole, so that the reader tells them from whole numbers.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace cellbound::saves {

class JsonText {
 public:
  JsonText(std::nullptr_t) : text_("null") {}
  JsonText(bool value) : text_(value ? "true" : "false") {}
  JsonText(int value) : JsonText(static_cast<std::int64_t>(value)) {}
  JsonText(std::int64_t value) : text_(std::to_string(value)) {}
  JsonText(double value);
  JsonText(std::string_view value);
  JsonText(const char* value) : JsonText(std::string_view(value)) {}
  JsonText(const std::string& value) : JsonText(std::string_view(value)) {}

  static JsonText array(std::initializer_list<JsonText> items = {});
  static JsonText object(std::initializer_list<std::pair<std::string_view, JsonText>> members = {});

  // Adds an item at the end of a list.
  void push_back(const JsonText& item);
  // Adds a member at the end of an object; the caller adds each key once.
  void add(std::string_view key, const JsonText& value);

  const std::string& text() const { return text_; }
  std::size_t size() const { return text_.size(); }

 private:
  JsonText() = default;
  // Opens the list or object for one more entry: drops its closing bracket, and puts a comma
  // after the entries it has.
  void open_for_entry();

  std::string text_;
};

}  // namespace cellbound::saves
