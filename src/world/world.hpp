#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/creature.hpp"
#include "combat/fight_instance.hpp"
#include "core/area.hpp"
#include "core/room_codes.hpp"
#include "core/side.hpp"
#include "fixtures/fixtures.hpp"
#include "items/item.hpp"

namespace cellbound {

// Owns every object of the world content; everything else refers to these objects.
// Addresses stay stable for the life of the world.
struct World {
  std::vector<std::unique_ptr<Creature>> beings;
  std::vector<std::unique_ptr<Item>> items;
  std::vector<std::unique_ptr<Area>> rooms;  // rooms[code - 1]
  std::vector<std::unique_ptr<Environmental>> fixtures;
  std::vector<std::unique_ptr<FightInstance>> fights;

  // The objects that rules name.
  Creature* hero = nullptr;
  Door* door_twelve = nullptr;  // locks whenever Wilhelms quarters is shown
  Door* door_eight = nullptr;   // the lever-controlled steel door
  Mechanism* prisoners_mech = nullptr;
  Item* well_water = nullptr;  // put back at the Sanctuary's well

  Area& room(std::int64_t code) { return *rooms.at(static_cast<std::size_t>(code - 1)); }
  const Area& room(std::int64_t code) const {
    return *rooms.at(static_cast<std::size_t>(code - 1));
  }

  template <typename T, typename... Args>
  T* add_item(Args&&... args) {
    return adopt(items, std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <typename T, typename... Args>
  T* add_fixture(Args&&... args) {
    return adopt(fixtures, std::make_unique<T>(std::forward<Args>(args)...));
  }
  Creature* add_being(std::unique_ptr<Creature> being) { return adopt(beings, std::move(being)); }
  FightInstance* add_fight(std::unique_ptr<FightInstance> fight) {
    return adopt(fights, std::move(fight));
  }
  // Frees a fight that nothing refers to any more.
  void remove_fight(const FightInstance* fight) {
    std::erase_if(fights, [&](const auto& owned) { return owned.get() == fight; });
  }

 private:
  template <typename Base, typename T>
  static T* adopt(std::vector<std::unique_ptr<Base>>& owner, std::unique_ptr<T> object) {
    T* raw = object.get();
    owner.push_back(std::move(object));
    return raw;
  }
};

// Where the game stands: the current room and side, the fights, the spent shrines. The hero is
// the world's (World::hero).
struct WorldInfo {
  std::int64_t world_number = 1000;
  std::int64_t fights_count = 0;
  std::map<std::int64_t, FightInstance*> fights_dict;
  Area* active_room = nullptr;
  FightInstance* active_fight = nullptr;  // nullptr: no fight in progress
  Side active_part = Side::South;
  std::vector<std::string> spent_shrines;
};

// Which rooms have been shown: r1 to r17 by room code.
struct VisitedFlags {
  std::array<bool, room::count> r{};

  // A code outside the Cell to Siegfrieds quarters stands for the Wheel's flag, r17.
  static int index(std::int64_t code) {
    return static_cast<int>(
        (code >= room::cell && code <= room::siegfrieds_quarters ? code : room::wheel) - 1);
  }
  // These two keep the names the game's rules give them, outside the house's snake_case.
  bool checkRoom(const Area& room) const { return r[index(room.code)]; }
  void setDiscovery(const Area& room) { r[index(room.code)] = true; }
};

}  // namespace cellbound
