/*
 * Parses a saved game's text into a JSON tree, changes the tree and dumps it as text again.
 * Objects are found by a linear search of the "objects" array and returned as references, so
 * writing through them changes the tree itself. A value that is held both in an object and under
 * "record" is written to both, so that the copies agree.
 */
#include "support/save_json.hpp"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace cellbound::testing {

// The reference points into the "objects" array, so it must not be used after another object is
// appended there.
SaveJson& object_with_id(SaveJson& root, const SaveJson& id) {
  for (SaveJson& object : root["objects"]) {
    if (object["id"] == id) return object;
  }
  throw std::invalid_argument("no such object");
}

SaveJson& object_named(SaveJson& root, std::string_view name) {
  for (SaveJson& object : root["objects"]) {
    // The contains test comes first because operator[] would add a null "name" to an object that
    // has none, and the dumped file would then differ.
    if (object.contains("name") && object["name"] == name) return object;
  }
  throw std::invalid_argument("no object of that name");
}

SaveJson& hero_of(SaveJson& root) { return object_with_id(root, root["record"]["hero"]); }

void set_hero(SaveJson& root, std::string_view field, std::string_view entry,
              const SaveJson& value) {
  hero_of(root)[std::string(field)] = value;
  root["record"][std::string(entry)] = value;
}

void set_hitpoints(SaveJson& root, std::string_view name, std::string_view entry,
                   const SaveJson& value) {
  object_named(root, name)["hitpoints"] = value;
  root["record"][std::string(entry)] = value;
}

// Builds an array of two-element arrays instead of a JSON object, so a key can occur more than
// once: pairs a, b with times 2 give a, b, a, b.
SaveJson effects(std::initializer_list<std::pair<const char*, SaveJson>> pairs, int times) {
  SaveJson list = SaveJson::array();
  for (int i = 0; i < times; ++i) {
    for (const auto& [key, value] : pairs) list.push_back(SaveJson::array({key, value}));
  }
  return list;
}

std::function<std::string(const std::string&)> edit(std::function<void(SaveJson&)> change) {
  return [change](const std::string& good) {
    SaveJson root = SaveJson::parse(good);
    change(root);
    return root.dump();
  };
}

void add_at_side(SaveJson& root, int code, std::string_view side, const SaveJson& entry) {
  static const std::map<std::string_view, std::string_view> suffix = {
      {"North", "n"}, {"West", "w"}, {"East", "e"}, {"South", "s"}};
  // The record maps a room's code to its object's id. For code 2 and West, the id under "r2" finds
  // the room, and the second copy of the entry goes under "r2_e_w".
  SaveJson& room = object_with_id(root, root["record"][fmt::format("r{}", code)]);
  room["events"][std::string(side)].push_back(entry);
  root["record"][fmt::format("r{}_e_{}", code, suffix.at(side))].push_back(entry);
}

std::string with_spare_keys(const std::string& good, int keys, std::size_t description_bytes) {
  SaveJson root = SaveJson::parse(good);
  for (int n = 0; n < keys; ++n) {
    const int id = 10'000 + n;
    root["objects"].push_back({{"id", id},
                               {"type", "Key"},
                               {"kind", "key"},
                               {"level", 1},
                               {"name", "Spare key"},
                               {"weight", 0.05},
                               {"durability", 1000},
                               {"description", std::string(description_bytes, 'k')},
                               {"container", ""}});
    add_at_side(root, 2 + n % 4, "West", id);
  }
  return root.dump();
}

std::string with_decorations(const std::string& good, int decorations,
                             std::size_t description_bytes) {
  static constexpr std::string_view sides[] = {"North", "West", "East", "South"};
  SaveJson root = SaveJson::parse(good);
  for (int n = 0; n < decorations; ++n) {
    const int id = 20'000 + n;
    root["objects"].push_back({{"id", id},
                               {"type", "Decoration"},
                               {"kind", "Mural"},
                               {"description", std::string(description_bytes, 'd')},
                               {"text", "Faded."}});
    // n % 17 picks the room and n / 17 the side: n = 40 gives room 7, East. It takes 68 murals to
    // reach each side of each room once; n = 68 starts again at room 1, North.
    add_at_side(root, 1 + n % 17, sides[n / 17 % 4], id);
  }
  return root.dump();
}

}  // namespace cellbound::testing
