#pragma once

// The saved record's entries: the names of the 173 entries, and the particular doors,
// containers and beings of the world that some of them name.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "characters/inventory.hpp"
#include "core/room_codes.hpp"
#include "core/side.hpp"
#include "world/world.hpp"

namespace cellbound::saves {

struct SideEntry {
  std::string_view suffix;
  Side side;
};
// A room's side lists are written West, East, South, North.
inline constexpr std::array<SideEntry, 4> side_entries = {
    {{"w", Side::West}, {"e", Side::East}, {"s", Side::South}, {"n", Side::North}}};

inline constexpr std::array<std::string_view, slot_count> slot_entries = {
    "l_hand", "r_hand", "finger", "head",   "neck",   "torso",
    "legs",   "feet",   "carry1", "carry2", "carry3", "carry4"};

struct DoorEntry {
  std::string_view entry;
  std::int64_t code;
};
inline constexpr std::array<DoorEntry, 7> door_entries = {{{"door_one_locked", 1},
                                                           {"door_three_locked", 3},
                                                           {"door_five_locked", 5},
                                                           {"door_eight_locked", 8},
                                                           {"door_twelve_locked", 12},
                                                           {"door_fourteen_locked", 14},
                                                           {"last_door_locked", 16}}};
inline constexpr std::int64_t door_eight_code = 8;
inline constexpr std::int64_t door_twelve_code = 12;

// A container is found by its room and its kind.
struct ContainerEntry {
  std::string_view prefix;
  std::int64_t room;
  std::string_view kind;
};
inline constexpr std::array<ContainerEntry, 5> container_entries = {
    {{"p_chest", room::stash, "chest"},
     {"w_cb", room::wilhelms_quarters, "cupboard"},
     {"e_cb", room::elfrides_quarters, "cupboard"},
     {"e_wl", room::elfrides_quarters, "weapon locker"},
     {"s_wl", room::siegfrieds_quarters, "lockbox"}}};

// A being is found by its room, its side and its name.
struct BeingEntry {
  std::string_view prefix;
  std::int64_t room;
  Side side;
  std::string_view name;
};
inline constexpr std::array<BeingEntry, 8> being_entries = {
    {{"statue", room::armory, Side::North, "Unknown Guard"},
     {"wilhelm", room::nursery, Side::West, "Wilhelm"},
     {"elfride", room::nursery, Side::East, "Elfride"},
     {"siegfried", room::the_stance, Side::North, "Sigfried"},
     {"unnamed1", room::hunger, Side::West, "Unnamed slave"},
     {"unnamed2", room::hunger, Side::East, "Unnamed slave"},
     {"unnamed3", room::hunger, Side::North, "Unnamed slave"},
     {"dead_prisoner", room::long_gone, Side::South, "Unknown prisoner"}}};

std::string room_entry(std::int64_t code);
std::string disc_entry(std::int64_t code);
std::string side_entry(std::int64_t code, std::string_view suffix);

// The door, container or being an entry names in a world, or nullptr.
const Container* find_container(const World& world, const ContainerEntry& wanted);
Container* find_container(World& world, const ContainerEntry& wanted);
const Door* find_door(const World& world, std::int64_t code);
const Creature* find_being(const World& world, const BeingEntry& wanted);

// The keys of the file's top level, of "named", and of an object of each type ("Area", "Door",
// ..., "Weapon", ..., "FightInstance"); nothing for a type the file cannot hold.
std::span<const std::string_view> top_level_keys();
std::span<const std::string_view> named_keys();
std::span<const std::string_view> fields_of(std::string_view type);

}  // namespace cellbound::saves
