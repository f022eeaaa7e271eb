#include "saves/json/save_parser.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "characters/inventory.hpp"
#include "core/side.hpp"
#include "fixtures/fixtures.hpp"
#include "saves/json/save_entries.hpp"
#include "saves/save_limits.hpp"
#include "saves/save_record.hpp"

namespace cellbound::saves {

namespace {

// Which keys an object may hold, told by where it stands in the file.
enum class Keys {
  TopLevel,
  Record,   // "record": the record's entries
  Named,    // "named"
  Object,   // an element of "objects": the fields of any type
  Sides,    // a room's "events" and "shrines"
  Slots,    // a being's "inventory"
  Levers,   // "lever_act" and "lever_pos"
  HexText,  // anywhere else an object can only be a text in hexadecimal
};

using KeySet = std::unordered_set<std::string_view>;

KeySet key_set(std::span<const std::string_view> keys) { return KeySet(keys.begin(), keys.end()); }

const KeySet& record_keys() {
  static const KeySet keys = [] {
    KeySet all;
    for (const std::string& name : record_entry_names()) all.insert(name);
    return all;
  }();
  return keys;
}

// Every field of every type: the type is known only once its "type" key has been read.
const KeySet& object_keys() {
  static const KeySet keys = [] {
    KeySet all;
    for (const std::string_view type :
         {"Area", "Door", "Container", "Decoration", "Mechanism", "Creature", "FightInstance"}) {
      for (const std::string_view field : fields_of(type)) all.insert(field);
    }
    for (const ItemType type : all_item_types) {
      for (const std::string_view field : fields_of(type_name(type))) all.insert(field);
    }
    return all;
  }();
  return keys;
}

bool allowed(Keys keys, std::string_view key) {
  static const KeySet top_level = key_set(top_level_keys());
  static const KeySet named = key_set(named_keys());
  static const KeySet sides = {"North", "West", "East", "South"};
  static const KeySet slots(slot_names.begin(), slot_names.end());
  static const KeySet levers(lever_names.begin(), lever_names.end());
  switch (keys) {
    case Keys::TopLevel:
      return top_level.contains(key);
    case Keys::Record:
      return record_keys().contains(key);
    case Keys::Named:
      return named.contains(key);
    case Keys::Object:
      return object_keys().contains(key);
    case Keys::Sides:
      return sides.contains(key);
    case Keys::Slots:
      return slots.contains(key);
    case Keys::Levers:
      return levers.contains(key);
    case Keys::HexText:
      return key == "hex";
  }
  return false;
}

// The keys of an object that stands under `key` in an object holding `within`.
Keys keys_under(Keys within, std::string_view key) {
  if (within == Keys::TopLevel) {
    if (key == "record") return Keys::Record;
    if (key == "named") return Keys::Named;
  }
  if (within == Keys::Object) {
    if (key == "events" || key == "shrines") return Keys::Sides;
    if (key == "inventory") return Keys::Slots;
    if (key == "lever_act" || key == "lever_pos") return Keys::Levers;
  }
  return Keys::HexText;
}

// Builds the JSON from nlohmann's parse events, refusing what no saved game holds as soon as
// it is read.
class Builder {
 public:
  using number_integer_t = InJson::number_integer_t;
  using number_unsigned_t = InJson::number_unsigned_t;
  using number_float_t = InJson::number_float_t;
  using string_t = InJson::string_t;
  using binary_t = InJson::binary_t;

  bool null() { return add(InJson(nullptr)); }
  bool boolean(bool value) { return add(InJson(value)); }
  bool number_integer(number_integer_t value) { return add(InJson(value)); }
  bool number_unsigned(number_unsigned_t value) { return add(InJson(value)); }
  bool number_float(number_float_t value, const string_t&) { return add(InJson(value)); }
  bool string(string_t& value) { return add(InJson(std::move(value))); }
  bool binary(binary_t&) { return fail("The file is not a saved game: it holds binary data."); }

  bool start_object(std::size_t) {
    Keys keys = Keys::HexText;
    if (open_.empty()) {
      keys = Keys::TopLevel;
    } else if (const Open& within = open_.back(); within.is_object) {
      keys = keys_under(within.keys, within.key);
    } else if (within.in_objects) {
      keys = Keys::Object;
    }
    return open(InJson::object(), keys, false);
  }

  bool key(string_t& key) {
    Open& object = open_.back();
    if (!allowed(object.keys, key)) {
      return refuse(fmt::format("{}: unknown key {}", where(), quoted_text(key)));
    }
    const auto [member, added] = object.value->get_ref<InJson::object_t&>().emplace(key, nullptr);
    if (!added) return refuse(fmt::format("{}: {} a second time", where(), quoted_text(key)));
    object.key = std::move(key);
    object.member = &member->second;
    return true;
  }

  bool start_array(std::size_t) {
    const bool objects = open_.size() == 1 && open_.back().key == "objects";
    return open(InJson::array(), Keys::HexText, objects);
  }

  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string& last_token, const InJson::exception& error) {
    return fail("The file is not a saved game: " + parser_message(error.what(), last_token));
  }

  InJson take() { return std::move(root_); }
  const std::string& failure() const { return failure_; }

 private:
  struct Open {
    InJson* value = nullptr;
    bool is_object = true;
    Keys keys = Keys::HexText;
    std::string key;           // an object's key whose value comes next
    InJson* member = nullptr;  // where that value goes
    bool in_objects = false;   // the list "objects"
    std::size_t entries = 0;
  };

  // Places a value where the file puts it; a list or an object stays open until its end.
  InJson* place(InJson value) {
    if (++values_ > max_save_values) {
      fail(fmt::format("The file is not a saved game: it holds more than {} values.",
                       max_save_values));
      return nullptr;
    }
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& within = open_.back();
    if (within.is_object) return &(*within.member = std::move(value));
    const std::size_t most =
        within.in_objects ? static_cast<std::size_t>(max_objects) : max_list_entries;
    if (++within.entries > most) {
      refuse(fmt::format("{}: a list of more than {} entries", where(), most));
      return nullptr;
    }
    return &within.value->emplace_back(std::move(value));
  }

  bool add(InJson value) { return place(std::move(value)) != nullptr; }

  // An object holding `keys`, or a list (the list "objects" when `in_objects`).
  bool open(InJson value, Keys keys, bool in_objects) {
    if (open_.size() >= static_cast<std::size_t>(max_save_nesting)) {
      return fail("The file is not a saved game: it is nested deeper than any saved game.");
    }
    if (++containers_ > max_save_containers) {
      return fail(
          fmt::format("The file is not a saved game: it holds more than {} lists and "
                      "objects.",
                      max_save_containers));
    }
    const bool is_object = value.is_object();
    InJson* placed = place(std::move(value));
    if (!placed) return false;
    Open& opened = open_.emplace_back();
    opened.value = placed;
    opened.is_object = is_object;
    opened.keys = keys;
    opened.in_objects = in_objects;
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  // Where the parser stands, as a reason names a place: "the file, 'objects', item 3".
  std::string where() const { return describe(open_.size() - 1); }
  std::string describe(std::size_t levels) const {
    std::string place = "the file";
    for (std::size_t depth = 0; depth < levels; ++depth) {
      const Open& within = open_[depth];
      // A list counts the value open in it already, but not the one that comes next.
      const std::size_t item = depth + 1 < open_.size() ? within.entries : within.entries + 1;
      place +=
          within.is_object ? fmt::format(", '{}'", within.key) : fmt::format(", item {}", item);
    }
    return place;
  }

  bool refuse(std::string reason) { return fail("The saved game is damaged: " + reason + "."); }

  bool fail(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
    return false;
  }

  // The parser's message without its code, with the bytes it quotes from the file shown short
  // and safe.
  static std::string parser_message(std::string message, const std::string& last_token) {
    if (const auto end = message.find("] ");
        message.starts_with("[json.exception") && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    for (const std::string_view quoting : {"; last read: '", "parsing '"}) {
      if (const auto at = message.find(quoting); at != std::string::npos) {
        message.resize(at + quoting.size() - 1);
        message += quoted_text(last_token);
        break;
      }
    }
    return message;
  }

  InJson root_;
  std::vector<Open> open_;
  std::size_t values_ = 0;
  std::size_t containers_ = 0;
  std::string failure_;
};

}  // namespace

std::variant<InJson, ParseFailure> parse_save(std::string_view data) {
  Builder builder;
  if (!InJson::sax_parse(data.begin(), data.end(), &builder)) {
    return ParseFailure{builder.failure()};
  }
  return builder.take();
}

}  // namespace cellbound::saves
