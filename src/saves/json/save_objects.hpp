#pragma once

// The objects of a saved game by their ids, while the file is read: what an id names, and the
// readers of the values that refer to objects (side lists, slots, item lists).

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "saves/json/json_reading.hpp"
#include "world/world.hpp"

namespace cellbound::saves {

using LoadedObject = std::variant<Area*, Environmental*, Creature*, Item*, FightInstance*>;

struct Loaded {
  LoadedObject object;
  const InJson* json;  // the object's own fields
  Place place;         // "object 12 (Door)"
};

class ObjectTable {
 public:
  // Refuses a second object under an id.
  Loaded& add(std::int64_t id, LoadedObject object, const InJson& json, Place place);

  std::unordered_map<std::int64_t, Loaded>& all() { return by_id_; }
  const std::unordered_map<std::int64_t, Loaded>& all() const { return by_id_; }

  // The object an id names; refused when none does.
  const Loaded& resolve(const InJson& value, const Place& place) const;

  // An id that must name an object of the wanted kind (Area, Creature, Item, FightInstance,
  // or a fixture: Door, Container, Mechanism).
  template <typename T>
  T* ref(const InJson& value, std::string_view wanted, const Place& place) const {
    const Loaded& loaded = resolve(value, place);
    T* result = nullptr;
    if constexpr (std::is_base_of_v<Environmental, T> && !std::is_same_v<Environmental, T>) {
      if (auto* const* fixture = std::get_if<Environmental*>(&loaded.object)) {
        result = as<T>(*fixture);
      }
    } else if (auto* const* held = std::get_if<T*>(&loaded.object)) {
      result = *held;
    }
    if (!result)
      place.refuse(fmt::format("object {} is not {}", value.get<std::int64_t>(), wanted));
    return result;
  }

  Item* item_or_null(const InJson& value, const Place& place) const;
  // A text, or an item, being or fixture by its id.
  Entry entry(const InJson& value, const Place& place) const;
  SideList side_list(const InJson& value, const Place& place) const;
  // An item by its id, or a marker text.
  SlotContent slot(const InJson& value, const Place& place) const;
  std::vector<Item*> item_list(const InJson& value, const Place& place) const;

 private:
  std::unordered_map<std::int64_t, Loaded> by_id_;
};

}  // namespace cellbound::saves
