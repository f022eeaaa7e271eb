#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/states.hpp"
#include "core/utf8.hpp"
#include "saves/save_entries.hpp"
#include "saves/save_record.hpp"
#include "saves/saved_text.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

using namespace saves;

// Written in the order given, so that a player who opens the file reads it in the game's order.
using OutJson = nlohmann::ordered_json;

class Writer {
 public:
  explicit Writer(const Game& game) : game_(game) {}

  // The whole file, laid out for a player to read: the top-level entries one to a line, each
  // object and each record entry on a line of its own. Objects are written as they are encoded,
  // so that only one of them is held as JSON at a time.
  std::string save() {
    const World& world = *game_.world;
    const WorldInfo& info = game_.state;
    // The rooms come first, then the hero and the fights; everything else as it is reached.
    for (std::int64_t code = 1; code <= room::count; ++code) id_of(&world.room(code));
    id_of(&game_.hero());
    for (const auto& [number, fight] : info.fights_dict) id_of(fight);
    const OutJson record = encode_record();

    std::string data;
    data.reserve(48 * 1024);
    data += "{\n \"format\": ";
    data += OutJson(save_format).dump();
    data += ",\n \"version\": ";
    data += std::to_string(save_version);
    data += ",\n \"objects\": [";
    for (std::size_t id = 0; id < objects_.size(); ++id) {  // grows while objects are encoded
      data += id == 0 ? "\n  " : ",\n  ";
      data += encode(objects_[id], static_cast<std::int64_t>(id)).dump();
    }
    data += "\n ],\n \"named\": {\"well_water\": ";
    const auto water = ids_.find(world.well_water);
    data += water == ids_.end() ? "null" : std::to_string(water->second);
    data += "},\n \"record\": {";
    const char* between = "\n  ";
    for (const auto& [name, value] : record.items()) {
      data += between;
      between = ",\n  ";
      data += OutJson(name).dump();
      data += ": ";
      data += value.dump();
    }
    data += "\n }\n}\n";
    return data;
  }

 private:
  using Object = std::variant<const Area*, const Environmental*, const Creature*, const Item*,
                              const FightInstance*>;

  std::int64_t id_of(Object object) {
    const void* address = std::visit([](auto* p) { return static_cast<const void*>(p); }, object);
    const auto [found, added] = ids_.try_emplace(address, static_cast<std::int64_t>(ids_.size()));
    if (added) objects_.push_back(object);
    return found->second;
  }

  // A two-valued state, by its exact text.
  template <typename State>
  static OutJson state(State value) {
    return std::string(format_as(value));
  }

  // A text as the reader will take it back, or SaveError before anything is written.
  static OutJson text(const std::string& value, LineBreaks line_breaks = LineBreaks::Refused) {
    if (const std::optional<std::string> why = text_refusal(value, line_breaks))
      throw SaveError(*why);
    return value;
  }
  static OutJson lines(const std::string& value) { return text(value, LineBreaks::Allowed); }
  static OutJson name(const std::string& value) {
    if (const std::optional<std::string> why = name_refusal(value)) throw SaveError(*why);
    return value;
  }

  static OutJson number(Number value) {
    if (value.is_whole()) return value.as_whole();
    if (!std::isfinite(value.as_double())) throw SaveError("a number is not finite");
    return value.as_double();
  }

  OutJson item_or_null(const Item* item) { return item ? OutJson(id_of(item)) : OutJson(nullptr); }

  OutJson entry(const Entry& value) {
    return std::visit(
        [&](const auto& held) -> OutJson {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            return text(held);
          } else {
            return id_of(held);
          }
        },
        value);
  }

  OutJson side_list(const SideList& list) {
    OutJson out = OutJson::array();
    for (const Entry& value : list) out.push_back(entry(value));
    return out;
  }

  OutJson slot(const SlotContent& content) {
    if (const Item* item = item_in(content)) return id_of(item);
    return text(std::get<std::string>(content));
  }

  OutJson item_list(const std::vector<Item*>& items) {
    OutJson out = OutJson::array();
    for (const Item* item : items) out.push_back(id_of(item));
    return out;
  }

  static OutJson levers(const LeverMap& positions) {
    OutJson out = OutJson::object();
    for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
      out[std::string(lever_names[lever])] = text(positions[lever]);
    }
    return out;
  }

  static OutJson effect_map(const EffectMap& effect) {
    OutJson out = OutJson::array();
    for (const auto& [key, value] : effect)
      out.push_back(OutJson::array({text(key), number(value)}));
    return out;
  }

  // By value: the object table grows while an object is encoded.
  OutJson encode(Object object, std::int64_t id) {
    OutJson out = OutJson::object();
    out["id"] = id;
    std::visit([&](const auto* held) { encode_fields(*held, out); }, object);
    return out;
  }

  void encode_fields(const Area& room, OutJson& out) {
    out["type"] = "Area";
    out["name"] = text(room.name);
    out["code"] = room.code;
    OutJson events = OutJson::object();
    for (const Side side : all_sides)
      events[std::string(side_name(side))] = side_list(room.events[side]);
    out["events"] = std::move(events);
    OutJson shrines = OutJson::object();
    for (const auto& [side, shrine] : room.shrines)
      shrines[std::string(side_name(side))] = text(shrine);
    out["shrines"] = std::move(shrines);
    out["text"] = lines(room.text);
  }

  void encode_fields(const Environmental& fixture, OutJson& out) {
    const auto common = [&](std::string_view type) {
      out["type"] = type;
      out["kind"] = text(fixture.kind);
      out["description"] = text(fixture.description);
    };
    if (const auto* door = dynamic_cast<const Door*>(&fixture)) {
      common("Door");
      out["code"] = door->code;
      out["room_a"] = id_of(door->room_a);
      out["room_b"] = id_of(door->room_b);
      out["part_room_a"] = side_name(door->part_room_a);
      out["part_room_b"] = side_name(door->part_room_b);
      out["locked"] = state(door->locked);
      out["key"] = item_or_null(door->key);
      out["breakable"] = state(door->breakable);
      out["door_hp"] = number(door->door_hp);
      out["codelocked"] = state(door->codelocked);
      out["keycode"] = text(door->keycode);
      out["lever_act"] = door->lever_act ? levers(*door->lever_act) : OutJson(nullptr);
    } else if (const auto* container = dynamic_cast<const Container*>(&fixture)) {
      common("Container");
      out["locked"] = state(container->locked);
      out["key_req"] = state(container->key_req);
      out["key"] = item_or_null(container->key);
      out["content"] = item_list(container->content);
    } else if (const auto* decoration = dynamic_cast<const Decoration*>(&fixture)) {
      common("Decoration");
      out["text"] = lines(decoration->text);
    } else if (const auto* mechanism = dynamic_cast<const Mechanism*>(&fixture)) {
      common("Mechanism");
      out["text"] = lines(mechanism->text);
      out["lever_pos"] = levers(mechanism->lever_pos);
    } else {
      throw SaveError("a fixture of an unknown kind");
    }
  }

  void encode_fields(const Creature& being, OutJson& out) {
    out["type"] = "Creature";
    out["name"] = name(being.name);
    out["race"] = text(being.race);
    out["strength"] = being.strength;
    out["agility"] = being.agility;
    out["intelligence"] = being.intelligence;
    out["profession"] = text(being.profession);
    out["experience"] = number(being.experience);
    out["call"] = text(being.call);
    out["description"] = text(being.description);
    out["weight"] = number(being.weight);
    out["encounter_text"] = lines(being.encounter_text);
    out["exp_before_fight"] = number(being.exp_before_fight);
    out["hitpoints"] = number(being.hitpoints);
    out["status"] = state(being.status);
    OutJson inventory = OutJson::object();
    for (int place = 0; place < slot_count; ++place) {
      inventory[std::string(slot_names[place])] = slot(being.inventory[place]);
    }
    out["inventory"] = std::move(inventory);
  }

  void encode_fields(const Item& item, OutJson& out) {
    out["type"] = item.kind_name();
    out["kind"] = text(item.kind);
    out["level"] = item.level;
    out["name"] = text(item.name);
    out["weight"] = number(item.weight);
    out["durability"] = item.durability;
    out["description"] = text(item.description);
    if (const auto* weapon = as<Weapon>(&item)) {
      out["damage"] = weapon->damage;
      out["hold"] = text(weapon->hold);
      out["weapon_range"] = text(weapon->weapon_range);
    } else if (const auto* shield = as<Shield>(&item)) {
      out["block_value"] = number(shield->block_value);
      out["block_chance"] = number(shield->block_chance);
      out["hold"] = text(shield->hold);
    } else if (const auto* piece = as<ArmorPiece>(&item)) {
      out["armor_value"] = number(piece->armor_value);
    }
    if (const auto* wearable = as<Wearable>(&item)) {
      out["effect"] = effect_map(wearable->effect);
      out["effect_text"] = text(wearable->effect_text);
    } else if (const auto* potion = as<Potion>(&item)) {
      out["effect"] = text(potion->effect);
      out["effect_value"] = number(potion->effect_value);
      out["effect_text"] = text(potion->effect_text);
    } else if (const auto* key = as<Key>(&item)) {
      out["container"] = text(key->container);
    } else if (const auto* readable = as<Readable>(&item)) {
      OutJson pages = OutJson::array();
      for (const auto& [page, words] : readable->content)
        pages.push_back(OutJson::array({page, lines(words)}));
      out["content"] = std::move(pages);
    }
  }

  void encode_fields(const FightInstance& fight, OutJson& out) {
    const auto outcome = [](const std::optional<std::string>& name) {
      return name ? Writer::name(*name) : OutJson(false);
    };
    out["type"] = "FightInstance";
    out["fighters"] = OutJson::array({id_of(fight.fighters[0]), id_of(fight.fighters[1])});
    out["room"] = id_of(fight.room);
    out["serialnumber"] = fight.serialnumber;
    out["fighter_one"] = id_of(fight.fighter_one);
    out["fighter_two"] = id_of(fight.fighter_two);
    out["winner"] = outcome(fight.winner);
    out["looser"] = outcome(fight.looser);
    out["turns"] = fight.turns;
  }

  OutJson encode_record() {
    const World& world = *game_.world;
    const WorldInfo& info = game_.state;
    const Creature& hero = game_.hero();
    OutJson record = OutJson::object();
    record["active_room"] = id_of(info.active_room);
    record["active_part"] = side_name(info.active_part);
    record["world_number"] = info.world_number;
    record["hero"] = id_of(&hero);
    record["fights_count"] = info.fights_count;
    OutJson fights = OutJson::array();
    for (const auto& [number, fight] : info.fights_dict) {
      fights.push_back(OutJson::array({number, id_of(fight)}));
    }
    record["fights_dict"] = std::move(fights);
    record["active_fight"] = info.active_fight ? OutJson(id_of(info.active_fight)) : OutJson(false);
    OutJson shrines = OutJson::array();
    for (const std::string& shrine : info.spent_shrines) shrines.push_back(text(shrine));
    record["spent_shrines"] = std::move(shrines);

    record["hero_name"] = text(hero.name);
    record["hero_descr"] = text(hero.description);
    record["hero_status"] = state(hero.status);
    record["hero_hp"] = number(hero.hitpoints);
    record["hero_str"] = hero.strength;
    record["hero_agi"] = hero.agility;
    record["hero_int"] = hero.intelligence;
    record["hero_xp"] = number(hero.experience);
    for (int place = 0; place < slot_count; ++place) {
      record[std::string(slot_entries[place])] = slot(hero.inventory[place]);
    }

    for (std::int64_t code = 1; code <= room::count; ++code)
      record[room_entry(code)] = id_of(&world.room(code));
    for (std::int64_t code = 1; code <= room::count; ++code) {
      record[disc_entry(code)] = game_.visited.r[static_cast<std::size_t>(code - 1)];
    }
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& side : side_entries) {
        record[side_entry(code, side.suffix)] = side_list(world.room(code).events[side.side]);
      }
    }

    for (const DoorEntry& wanted : door_entries) {
      const Door* door = nullptr;
      for (const auto& fixture : world.fixtures) {
        const auto* candidate = dynamic_cast<const Door*>(fixture.get());
        if (candidate && candidate->code == wanted.code) door = candidate;
      }
      if (!door) throw SaveError(fmt::format("no door of code {}", wanted.code));
      record[std::string(wanted.entry)] = state(door->locked);
    }
    for (const ContainerEntry& wanted : container_entries) {
      const Container* container = find_container(world, wanted);
      if (!container) throw SaveError(fmt::format("no {} in room {}", wanted.kind, wanted.room));
      record[fmt::format("{}_locked", wanted.prefix)] = state(container->locked);
      record[fmt::format("{}_kr", wanted.prefix)] = state(container->key_req);
      record[fmt::format("{}_key", wanted.prefix)] = item_or_null(container->key);
      record[fmt::format("{}_content", wanted.prefix)] = item_list(container->content);
    }
    for (const BeingEntry& wanted : being_entries) {
      const Creature* being = find_being(world, wanted);
      if (!being) throw SaveError(fmt::format("no {} in room {}", wanted.name, wanted.room));
      record[fmt::format("{}_status", wanted.prefix)] = state(being->status);
      record[fmt::format("{}_hp", wanted.prefix)] = number(being->hitpoints);
    }
    return record;
  }

  const Game& game_;
  std::vector<Object> objects_;
  std::unordered_map<const void*, std::int64_t> ids_;
};

}  // namespace

void write_save(const Game& game, std::ostream& out) {
  const std::string data = Writer(game).save();
  if (data.size() > max_save_bytes) {
    throw SaveError(
        fmt::format("the saved game would be {} bytes, more than a saved game holds", data.size()));
  }
  out << data;
}

}  // namespace cellbound
