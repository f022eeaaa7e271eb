#pragma once

// Saved games changed as JSON, for tests and benchmarks that craft files from a good one.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace cellbound::testing {

// A saved game as JSON, in the order it was written.
using SaveJson = nlohmann::ordered_json;

// The object of a saved game with this id.
SaveJson& object_with_id(SaveJson& root, const SaveJson& id);

// The first object of a saved game with this name.
SaveJson& object_named(SaveJson& root, std::string_view name);
// The hero's object.
SaveJson& hero_of(SaveJson& root);
// Sets a field of the hero and the record's copy of it together.
void set_hero(SaveJson& root, std::string_view field, std::string_view entry,
              const SaveJson& value);
// Sets a being's hitpoints in its object and in the record's copy of them.
void set_hitpoints(SaveJson& root, std::string_view name, std::string_view entry,
                   const SaveJson& value);
// An effect map of these keys and values, all of them as many times as given.
SaveJson effects(std::initializer_list<std::pair<const char*, SaveJson>> pairs, int times = 1);

// A file made from a good one by a change to its JSON.
std::function<std::string(const std::string& good)> edit(std::function<void(SaveJson&)> change);

// Puts an entry at the end of a side of room 1 to 17, in the room and the record's copy.
void add_at_side(SaveJson& root, int code, std::string_view side, const SaveJson& entry);

// A good file with this many more keys at the West sides of rooms 2 to 5, each with a
// description of this many bytes: a world as large as the file.
std::string with_spare_keys(const std::string& good, int keys, std::size_t description_bytes);

// A good file with this many more murals spread over every side of every room, each with a
// description of this many bytes: a world of many objects that play never moves.
std::string with_decorations(const std::string& good, int decorations,
                             std::size_t description_bytes);

}  // namespace cellbound::testing
