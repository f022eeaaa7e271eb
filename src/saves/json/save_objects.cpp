/*
 * Keeps the objects of a save under their ids and turns the values that refer to them into
 * pointers. Objects go in through add(); every reference by id is then looked up by resolve(), so
 * an object must be added before anything that refers to it is read. The table owns none of the
 * objects.
 */
#include "saves/json/save_objects.hpp"

#include <utility>

#include "saves/save_limits.hpp"

namespace cellbound::saves {

Loaded& ObjectTable::add(std::int64_t id, LoadedObject object, const InJson& json, Place place) {
  // Only the address of the JSON is kept, so that JSON must outlive the table and stay where it
  // is.
  const auto [found, added] = by_id_.try_emplace(id, Loaded{object, &json, place});
  if (!added) Place(fmt::format("object {}", id)).refuse("a second object with this id");
  return found->second;
}

const Loaded& ObjectTable::resolve(const InJson& value, const Place& place) const {
  const std::int64_t id = whole(value, 0, max_count, place);
  const auto found = by_id_.find(id);
  if (found == by_id_.end()) place.refuse(fmt::format("no object has id {}", id));
  return found->second;
}

Item* ObjectTable::item_or_null(const InJson& value, const Place& place) const {
  return value.is_null() ? nullptr : ref<Item>(value, "an item", place);
}

Entry ObjectTable::entry(const InJson& value, const Place& place) const {
  // A number is always taken as an id; anything else has to pass as a text.
  if (!value.is_number()) return text(value, place);
  const Loaded& loaded = resolve(value, place);
  if (const auto* item = std::get_if<Item*>(&loaded.object)) return *item;
  if (const auto* being = std::get_if<Creature*>(&loaded.object)) return *being;
  if (const auto* fixture = std::get_if<Environmental*>(&loaded.object)) return *fixture;
  // Areas and fights end here, since an Entry has no place for them.
  place.refuse(fmt::format("object {} cannot stand at a side", value.get<std::int64_t>()));
}

SideList ObjectTable::side_list(const InJson& value, const Place& place) const {
  list(value, place);
  SideList result;
  result.reserve(value.size());
  for (std::size_t index = 0; index < value.size(); ++index) {
    result.push_back(entry(value[index], place.at(index)));
  }
  return result;
}

SlotContent ObjectTable::slot(const InJson& value, const Place& place) const {
  // Unlike entry(), a slot accepts no being or fixture.
  if (value.is_number()) return ref<Item>(value, "an item", place);
  return text(value, place);
}

std::vector<Item*> ObjectTable::item_list(const InJson& value, const Place& place) const {
  list(value, place);
  std::vector<Item*> items;
  items.reserve(value.size());
  for (std::size_t index = 0; index < value.size(); ++index) {
    items.push_back(ref<Item>(value[index], "an item", place.at(index)));
  }
  return items;
}

}  // namespace cellbound::saves
