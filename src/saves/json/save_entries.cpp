/*
 * Supplies the names and keys that a saved game may use, and finds the doors, containers and
 * beings that some record entries stand for. The parser builds its sets of allowed keys from these
 * tables and from record_entry_names(), so it refuses a file holding a key that is missing here.
 * The finders search the world on every call and return pointers into it, or nullptr when nothing
 * matches. The key tables are constants, while the list of record entries is put together once, on
 * first use.
 */
#include "saves/json/save_entries.hpp"

#include <fmt/format.h>

#include "saves/save_record.hpp"
#include "world/entry.hpp"

namespace cellbound::saves {

std::string room_entry(std::int64_t code) { return fmt::format("r{}", code); }
std::string disc_entry(std::int64_t code) { return fmt::format("r{}_disc", code); }
std::string side_entry(std::int64_t code, std::string_view suffix) {
  // Code 3 with the suffix "w" gives "r3_e_w"; the "_e_" is fixed, so the east side of the same
  // room is "r3_e_e".
  return fmt::format("r{}_e_{}", code, suffix);
}

namespace {

// One body serves both overloads of find_container: Found is const Container for a const world, so
// a reader gets no pointer it could change the world through. The search covers all side lists of
// the wanted room and stops at the first container of the wanted kind. The kind is needed because
// "e_cb" and "e_wl" name two containers in the same room.
template <typename Found, typename InWorld>
Found* container_in(InWorld& world, const ContainerEntry& wanted) {
  for (const SideList& list : world.room(wanted.room).events.lists) {
    for (const Entry& entry : list) {
      Found* container = as_fixture<Container>(entry);
      // The pointer is null for an entry that is no container, so it must be tested before its
      // kind is read.
      if (container && container->kind == wanted.kind) return container;
    }
  }
  return nullptr;
}

}  // namespace

Container* find_container(World& world, const ContainerEntry& wanted) {
  return container_in<Container>(world, wanted);
}

const Container* find_container(const World& world, const ContainerEntry& wanted) {
  return container_in<const Container>(world, wanted);
}

// A door is known by its code alone, so this goes through the fixtures of the whole world instead
// of one room's side lists.
const Door* find_door(const World& world, std::int64_t code) {
  for (const auto& fixture : world.fixtures) {
    const Door* door = as<Door>(fixture.get());
    if (door && door->code == code) return door;
  }
  return nullptr;
}

// Looks at one side of one room only, so a being that stands elsewhere gives nullptr. The side
// cannot be left out: "unnamed1", "unnamed2" and "unnamed3" share both room and name, and only
// West, East and North tell them apart.
const Creature* find_being(const World& world, const BeingEntry& wanted) {
  for (const Entry& entry : world.room(wanted.room).events[wanted.side]) {
    const Creature* being = as_being(entry);
    if (being && being->name == wanted.name) return being;
  }
  return nullptr;
}

namespace {

using FieldList = std::span<const std::string_view>;

// These arrays have static storage, so the spans handed out over them stay valid for the whole
// run.
constexpr std::string_view top_level_fields[] = {"format", "version", "objects", "named", "record"};
constexpr std::string_view named_fields[] = {"well_water"};

// Every object's fields, as the writer writes them.
constexpr std::string_view area_fields[] = {"id",     "type",    "name", "code",
                                            "events", "shrines", "text"};
constexpr std::string_view door_fields[] = {"id",          "type",       "kind",    "description",
                                            "code",        "room_a",     "room_b",  "part_room_a",
                                            "part_room_b", "locked",     "key",     "breakable",
                                            "door_hp",     "codelocked", "keycode", "lever_act"};
constexpr std::string_view container_fields[] = {"id",     "type",    "kind", "description",
                                                 "locked", "key_req", "key",  "content"};
constexpr std::string_view decoration_fields[] = {"id", "type", "kind", "description", "text"};
// The fields of a decoration plus "lever_pos", whose value the parser reads as an object keyed by
// lever names, like a door's "lever_act".
constexpr std::string_view mechanism_fields[] = {"id",          "type", "kind",
                                                 "description", "text", "lever_pos"};
constexpr std::string_view creature_fields[] = {"id",
                                                "type",
                                                "name",
                                                "race",
                                                "strength",
                                                "agility",
                                                "intelligence",
                                                "profession",
                                                "experience",
                                                "call",
                                                "description",
                                                "weight",
                                                "encounter_text",
                                                "exp_before_fight",
                                                "hitpoints",
                                                "status",
                                                "inventory"};
constexpr std::string_view fight_fields[] = {"id",           "type",        "fighters",    "room",
                                             "serialnumber", "fighter_one", "fighter_two", "winner",
                                             "looser",       "turns"};
// Items: the fields every item has, then those of its kind.
constexpr std::string_view weapon_fields[] = {
    "id",          "type",   "kind", "level",        "name",   "weight",     "durability",
    "description", "damage", "hold", "weapon_range", "effect", "effect_text"};
constexpr std::string_view shield_fields[] = {
    "id",          "type",        "kind",         "level", "name",   "weight",     "durability",
    "description", "block_value", "block_chance", "hold",  "effect", "effect_text"};
constexpr std::string_view armor_fields[] = {"id",          "type",   "kind",       "level",
                                             "name",        "weight", "durability", "description",
                                             "armor_value", "effect", "effect_text"};
constexpr std::string_view jewel_fields[] = {"id",     "type",       "kind",       "level",
                                             "name",   "weight",     "durability", "description",
                                             "effect", "effect_text"};
constexpr std::string_view potion_fields[] = {"id",     "type",         "kind",       "level",
                                              "name",   "weight",       "durability", "description",
                                              "effect", "effect_value", "effect_text"};
constexpr std::string_view key_fields[] = {
    "id", "type", "kind", "level", "name", "weight", "durability", "description", "container"};
constexpr std::string_view readable_fields[] = {
    "id", "type", "kind", "level", "name", "weight", "durability", "description", "content"};

// Several item types share one table: all four worn armor types have "armor_value", and amulets
// and rings have only the effect fields beyond the common ones.
FieldList item_fields(ItemType type) {
  switch (type) {
    case ItemType::Weapon:
      return weapon_fields;
    case ItemType::Shield:
      return shield_fields;
    case ItemType::Armor:
    case ItemType::LegArmor:
    case ItemType::Boots:
    case ItemType::Helmet:
      return armor_fields;
    case ItemType::Amulet:
    case ItemType::Ring:
      return jewel_fields;
    case ItemType::Potion:
      return potion_fields;
    case ItemType::Key:
      return key_fields;
    case ItemType::Readable:
      return readable_fields;
  }
  // Reached only by a value that is no listed ItemType. With no default case above, a compiler can
  // warn when a new type is added without its fields.
  return {};
}

}  // namespace

FieldList top_level_keys() { return top_level_fields; }
FieldList named_keys() { return named_fields; }

// Tries the names of the non-item types first, then takes the text as the name of an item type. An
// unknown name gives an empty span, not an error, so the caller has to notice it. The parser joins
// the results for all types into one set, which means that it lets "damage" through on a door;
// telling the types apart needs a separate call with the object's own type.
FieldList fields_of(std::string_view type) {
  if (type == "Area") return area_fields;
  if (type == "Door") return door_fields;
  if (type == "Container") return container_fields;
  if (type == "Decoration") return decoration_fields;
  if (type == "Mechanism") return mechanism_fields;
  if (type == "Creature") return creature_fields;
  if (type == "FightInstance") return fight_fields;
  if (const std::optional<ItemType> item = item_type_by_name(type)) return item_fields(*item);
  return {};
}

}  // namespace cellbound::saves

namespace cellbound {

// The parser keeps string_views into these strings, so the vector must stay unchanged once built.
// The names come to 16 fixed ones, the slots, 6 for each room, 7 doors, 20 for containers and 16
// for beings.
const std::vector<std::string>& record_entry_names() {
  using namespace saves;
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"active_room",  "active_part", "world_number", "hero",
                                    "fights_count", "fights_dict", "active_fight", "spent_shrines",
                                    "hero_name",    "hero_descr",  "hero_status",  "hero_hp",
                                    "hero_str",     "hero_agi",    "hero_int",     "hero_xp"};
    for (const std::string_view slot : slot_entries) all.emplace_back(slot);
    // Room codes run from 1 up to and including room::count; counting from 0 would add "r0" and
    // lose the last room.
    for (std::int64_t code = 1; code <= room::count; ++code) all.push_back(room_entry(code));
    for (std::int64_t code = 1; code <= room::count; ++code) all.push_back(disc_entry(code));
    for (std::int64_t code = 1; code <= room::count; ++code) {
      // Room 1 gives "r1_e_w", "r1_e_e", "r1_e_s" and "r1_e_n", in the order of side_entries.
      for (const SideEntry& side : side_entries) all.push_back(side_entry(code, side.suffix));
    }
    for (const DoorEntry& door : door_entries) all.emplace_back(door.entry);
    for (const ContainerEntry& container : container_entries) {
      for (const std::string_view field : {"locked", "kr", "key", "content"}) {
        // Each prefix yields four names, such as "p_chest_locked", "p_chest_kr", "p_chest_key" and
        // "p_chest_content".
        all.push_back(fmt::format("{}_{}", container.prefix, field));
      }
    }
    for (const BeingEntry& being : being_entries) {
      // A being has two entries, as in "statue_status" and "statue_hp".
      all.push_back(fmt::format("{}_status", being.prefix));
      all.push_back(fmt::format("{}_hp", being.prefix));
    }
    return all;
  }();
  return names;
}

}  // namespace cellbound
