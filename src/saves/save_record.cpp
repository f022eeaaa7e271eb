/*
 * Turns a running game into one JSON text and builds a game back from such a text. The writer
 * numbers an object when it is first referred to and encodes the growing list of objects until
 * nothing new turns up; a separate record repeats chosen states under fixed names, taken from the
 * tables below that writing and reading share. Reading goes in passes: objects with their own
 * values, then references by id, then fights, then the record, which puts the rooms in order and
 * must agree with the objects. A refusal in any pass is thrown and comes back from read_save as a
 * reason, so the caller never gets a half-built game.
 */
#include "saves/save_record.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/catalogue.hpp"
#include "core/room_codes.hpp"
#include "core/states.hpp"
#include "core/utf8.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

// Written in the order given, so that a player who opens the file reads it in the game's order.
using OutJson = nlohmann::ordered_json;
// Read back by name.
using InJson = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// The record's entries that name particular doors, containers and beings of the world.

struct SideEntry {
  // Last part of the entry's name: "w" for room 3 gives "r3_e_w".
  std::string_view suffix;
  Side side;
};
// A room's side lists are written West, East, South, North.
constexpr std::array<SideEntry, 4> side_entries = {
    {{"w", Side::West}, {"e", Side::East}, {"s", Side::South}, {"n", Side::North}}};

// Runs in step with slot_names: both are indexed by the same slot number, so a change of order
// here would file a slot's content under another slot's entry.
constexpr std::array<std::string_view, slot_count> slot_entries = {
    "l_hand", "r_hand", "finger", "head",   "neck",   "torso",
    "legs",   "feet",   "carry1", "carry2", "carry3", "carry4"};

// A door is found by its code among all fixtures, not by room and side. Its lock is the one state
// that the record repeats.
struct DoorEntry {
  std::string_view entry;
  std::int64_t code;
};
// Codes 8 and 12 must stay in this table: the check of these entries is what makes sure that both
// doors exist before the reader looks them up for the world.
constexpr std::array<DoorEntry, 7> door_entries = {{{"door_one_locked", 1},
                                                    {"door_three_locked", 3},
                                                    {"door_five_locked", 5},
                                                    {"door_eight_locked", 8},
                                                    {"door_twelve_locked", 12},
                                                    {"door_fourteen_locked", 14},
                                                    {"last_door_locked", 16}}};

// A container is found by its room and its kind.
struct ContainerEntry {
  // First part of four entries: "p_chest" gives "p_chest_locked", "p_chest_kr", "p_chest_key" and
  // "p_chest_content".
  std::string_view prefix;
  std::int64_t room;
  // Compared exactly with the container's own kind. It is what tells apart the two containers that
  // share a room in the table.
  std::string_view kind;
};
constexpr std::array<ContainerEntry, 5> container_entries = {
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
  // Compared exactly with the being's name in the world, so it has to follow the spelling used
  // there; the prefix serves for the entry names alone.
  std::string_view name;
};
// The three slaves share a room and a name, so the side is what tells them apart.
constexpr std::array<BeingEntry, 8> being_entries = {
    {{"statue", room::armory, Side::North, "Unknown Guard"},
     {"wilhelm", room::nursery, Side::West, "Wilhelm"},
     {"elfride", room::nursery, Side::East, "Elfride"},
     {"siegfried", room::the_stance, Side::North, "Sigfried"},
     {"unnamed1", room::hunger, Side::West, "Unnamed slave"},
     {"unnamed2", room::hunger, Side::East, "Unnamed slave"},
     {"unnamed3", room::hunger, Side::North, "Unnamed slave"},
     {"dead_prisoner", room::long_gone, Side::South, "Unknown prisoner"}}};

// Codes of the two doors to which the world keeps pointers of its own; the reader sets those
// pointers once the doors have been checked.
constexpr std::int64_t door_eight_code = 8;
constexpr std::int64_t door_twelve_code = 12;

// For room 3 these helpers give "r3", "r3_disc" and, with the suffix "w", "r3_e_w". The writer,
// the reader and the list of required names build the names here, which keeps the three in step.
std::string room_entry(std::int64_t code) { return fmt::format("r{}", code); }
std::string disc_entry(std::int64_t code) { return fmt::format("r{}_disc", code); }
std::string side_entry(std::int64_t code, std::string_view suffix) {
  return fmt::format("r{}_e_{}", code, suffix);
}

// Searches the sides of the room in order and returns the first container of the wanted kind, or
// null. The pointer does not own the container. The writer and the reader both search this way, so
// they settle on the same container in the same world.
Container* find_container(World& world, const ContainerEntry& wanted) {
  for (const SideList& list : world.room(wanted.room).events.lists) {
    for (const Entry& entry : list) {
      auto* container = as_fixture<Container>(entry);
      if (container && container->kind == wanted.kind) return container;
    }
  }
  return nullptr;
}

// Looks at the one side given and returns the first being of that name, or null. A being that
// stands at another side of the room is not found, and both callers treat that as an error.
Creature* find_being(World& world, const BeingEntry& wanted) {
  for (const Entry& entry : world.room(wanted.room).events[wanted.side]) {
    Creature* being = as_being(entry);
    if (being && being->name == wanted.name) return being;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Texts: UTF-8 as it stands, any other bytes in hexadecimal.

constexpr std::string_view hex_digits = "0123456789abcdef";

// Two small digits for a byte, the high half first: the byte 0xE9 becomes "e9".
std::string to_hex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    // A plain char may be signed, and then a byte from 0x80 up would be negative and give an index
    // outside the digits. The cast keeps both halves within 0 to 15.
    const auto value = static_cast<unsigned char>(byte);
    hex += hex_digits[value >> 4];
    hex += hex_digits[value & 0x0Fu];
  }
  return hex;
}

// Reverses to_hex and takes capital digits as well. An odd number of digits or a character that is
// no digit gives nothing; an empty text gives an empty text.
std::optional<std::string> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  // The value 0 to 15, or -1 for a character that is no hexadecimal digit.
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "4f" this is 4 * 16 + 15 = 79, the letter O.
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
 public:
  // Keeps a reference to the game and, while saving, addresses of its objects. The game must
  // outlive the writer and stay unchanged until save() returns.
  explicit Writer(const Game& game) : game_(game) {}

  // The whole file, laid out for a player to read: the top-level entries one to a line, each
  // object and each record entry on a line of its own. Objects are written as they are encoded,
  // so that only one of them is held as JSON at a time.
  std::string save() {
    const World& world = *game_.world;
    const WorldInfo& info = game_.state;
    // The rooms come first, then the hero and the fights; everything else as it is reached.
    for (std::int64_t code = 1; code <= room::count; ++code) id_of(rooms(code));
    // Ids follow the order of the first request: room r1 has 0, r2 has 1, and so on, so the hero
    // gets the number equal to room::count.
    id_of(info.hero);
    for (const auto& [number, fight] : info.fights_dict) id_of(fight);
    // Encoded before the objects, though it stands after them in the file: it may give an id to
    // something not met before, and that object must be in objects_ before the loop below comes to
    // its end.
    const OutJson record = encode_record();

    std::string data;
    // A starting size to spare regrowth; a longer text still fits, as the string grows when
    // needed.
    data.reserve(48 * 1024);
    // The outer layers are put together by hand to get the line breaks. dump() without arguments
    // writes a value on one line, with its texts quoted and escaped.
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
    // Looked up, not numbered: the objects are already written, so a new id would name an object
    // that the file does not hold. When nothing written refers to the water the entry is null, and
    // the reader then makes fresh water.
    const auto water = ids_.find(world.well_water);
    data += water == ids_.end() ? "null" : std::to_string(water->second);
    data += "},\n \"record\": {";
    // The first entry gets a line break alone and the later ones a comma before it, so no comma is
    // left over before the closing brace.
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

  // Codes count from 1 and the vector from 0: code 1 is index 0. A code outside the rooms makes
  // at() throw.
  const Area* rooms(std::int64_t code) const {
    return game_.world->rooms.at(static_cast<std::size_t>(code - 1)).get();
  }

  // Gives an object's id, handing out the next one and queueing the object when it is new. A known
  // object gets its old id and is not queued again; this is what ends the circle of a room that
  // holds a door that leads back to the room. The object must not be null, since a null would be
  // numbered like any other address.
  std::int64_t id_of(Object object) {
    const void* address = std::visit([](auto* p) { return static_cast<const void*>(p); }, object);
    // The size is taken before the insertion, so with three objects known the new one gets id 3.
    // It is then appended at index 3 of objects_, which keeps id and position equal.
    const auto [found, added] = ids_.try_emplace(address, static_cast<std::int64_t>(ids_.size()));
    if (added) objects_.push_back(object);
    return found->second;
  }

  // A two-valued state, by its exact text.
  template <typename State>
  static OutJson state(State value) {
    // The text is the one the matching parse function must take back when the file is read, so the
    // two have to change together.
    return std::string(format_as(value));
  }

  // Writes a text as a JSON string, or as an object with the one member "hex" when its bytes are
  // not UTF-8. Texts over max_text_bytes are refused here because the reader would refuse them
  // too.
  static OutJson text(const std::string& value) {
    if (value.size() > max_text_bytes) {
      throw SaveError(fmt::format("a text of {} bytes is longer than a saved game holds ({})",
                                  value.size(), max_text_bytes));
    }
    // dump() throws on a string that is not valid UTF-8, so such bytes must not go in as they
    // stand. The bytes FF 41 are written as {"hex":"ff41"}.
    if (is_utf8(value)) return value;
    return OutJson{{"hex", to_hex(value)}};
  }

  // Whole and real numbers stay apart in the file: a whole 5 is written 5 and a real five 5.0. The
  // reader picks the kind from that form, and its checks treat the two as different.
  static OutJson number(Number value) {
    if (value.is_whole()) return value.as_whole();
    // JSON has no form for infinity or NaN; dump() would write null, which the reader does not
    // take for a number.
    if (!std::isfinite(value.as_double())) throw SaveError("a number is not finite");
    return value.as_double();
  }

  // Null stands for no item. The test also keeps a null pointer away from id_of.
  OutJson item_or_null(const Item* item) { return item ? OutJson(id_of(item)) : OutJson(nullptr); }

  // A text stays a text and a pointer becomes an id. The reader tells them apart by asking whether
  // the JSON value is a number.
  OutJson entry(const Entry& value) {
    return std::visit(
        [&](const auto& held) -> OutJson {
          using Held = std::decay_t<decltype(held)>;
          // Settled at compile time for the type held, since id_of cannot take a string. A pointer
          // goes on to the alternative of Object that fits its type.
          if constexpr (std::is_same_v<Held, std::string>) {
            return text(held);
          } else {
            return id_of(held);
          }
        },
        value);
  }

  // The order is kept. It matters on reading, where the list in the room and the one in the record
  // are compared place by place.
  OutJson side_list(const SideList& list) {
    OutJson out = OutJson::array();
    for (const Entry& value : list) out.push_back(entry(value));
    return out;
  }

  // An item is written as its id; otherwise the slot's text is written as it stands, so that
  // reading restores the same slot.
  OutJson slot(const SlotContent& content) {
    if (const Item* item = item_in(content)) return id_of(item);
    return text(std::get<std::string>(content));
  }

  // An item that several lists hold is written once as an object; the lists repeat its id, and
  // after loading they share one item again.
  OutJson item_list(const std::vector<Item*>& items) {
    OutJson out = OutJson::array();
    for (const Item* item : items) out.push_back(id_of(item));
    return out;
  }

  // Stored under the levers' names, so the file does not depend on the order in which the program
  // numbers them.
  static OutJson levers(const LeverMap& positions) {
    OutJson out = OutJson::object();
    for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
      out[std::string(lever_names[lever])] = text(positions[lever]);
    }
    return out;
  }

  // A list of pairs and not an object: this keeps the order of the effects and would keep a key
  // that occurs twice, which an object would merge into one.
  static OutJson effect_map(const EffectMap& effect) {
    OutJson out = OutJson::array();
    for (const auto& [key, value] : effect)
      out.push_back(OutJson::array({text(key), number(value)}));
    return out;
  }

  OutJson encode(const Object& object, std::int64_t id) {
    OutJson out = OutJson::object();
    out["id"] = id;
    // The pointer is copied out of the variant before a field is encoded. Encoding may append to
    // objects_ and move its storage, which leaves the reference `object` dangling, so it must not
    // be read after this call has started.
    std::visit([&](const auto* held) { encode_fields(*held, out); }, object);
    return out;
  }

  // The sides are written as ids, and asking for those ids is what brings the fixtures, beings and
  // items of the room into the list of objects.
  void encode_fields(const Area& room, OutJson& out) {
    out["type"] = "Area";
    out["name"] = text(room.name);
    out["code"] = room.code;
    OutJson events = OutJson::object();
    for (const Side side : all_sides)
      events[std::string(side_name(side))] = side_list(room.events[side]);
    out["events"] = std::move(events);
    // Holds the sides that have a shrine and may be empty, unlike the events, where the reader
    // asks for every side.
    OutJson shrines = OutJson::object();
    for (const auto& [side, shrine] : room.shrines)
      shrines[std::string(side_name(side))] = text(shrine);
    out["shrines"] = std::move(shrines);
    out["text"] = text(room.text);
  }

  // Writes the entries shared by the four kinds of fixture, then those of the kind found. A new
  // kind needs a branch here as well as in the reader's create() and create_fixture().
  void encode_fields(const Environmental& fixture, OutJson& out) {
    // Called first in each branch, so that the type and the shared texts stand ahead of the kind's
    // own entries.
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
      // Null means that the door has no lever setting. The entry is still written, since the
      // reader refuses a door without it.
      out["lever_act"] = door->lever_act ? levers(*door->lever_act) : OutJson(nullptr);
    } else if (const auto* container = dynamic_cast<const Container*>(&fixture)) {
      common("Container");
      out["locked"] = state(container->locked);
      out["key_req"] = state(container->key_req);
      out["key"] = item_or_null(container->key);
      out["content"] = item_list(container->content);
    } else if (const auto* decoration = dynamic_cast<const Decoration*>(&fixture)) {
      common("Decoration");
      out["text"] = text(decoration->text);
    } else if (const auto* mechanism = dynamic_cast<const Mechanism*>(&fixture)) {
      common("Mechanism");
      out["text"] = text(mechanism->text);
      out["lever_pos"] = levers(mechanism->lever_pos);
    } else {
      // Stops the save: the object already has an id that others may refer to, so leaving it out
      // would make a file that cannot be read back.
      throw SaveError("a fixture of an unknown kind");
    }
  }

  void encode_fields(const Creature& being, OutJson& out) {
    out["type"] = "Creature";
    out["name"] = text(being.name);
    out["race"] = text(being.race);
    out["strength"] = being.strength;
    out["agility"] = being.agility;
    out["intelligence"] = being.intelligence;
    out["profession"] = text(being.profession);
    out["experience"] = number(being.experience);
    out["call"] = text(being.call);
    out["description"] = text(being.description);
    out["weight"] = number(being.weight);
    out["encounter_text"] = text(being.encounter_text);
    out["exp_before_fight"] = number(being.exp_before_fight);
    out["hitpoints"] = number(being.hitpoints);
    out["status"] = state(being.status);
    // Keyed by slot_names here, while the record lists the hero's slots under slot_entries; the
    // reader compares the two.
    OutJson inventory = OutJson::object();
    for (int place = 0; place < slot_count; ++place) {
      inventory[std::string(slot_names[place])] = slot(being.inventory[place]);
    }
    out["inventory"] = std::move(inventory);
  }

  // Writes the shared values, then runs two chains of type tests. The names and forms must match
  // what create_item reads for the same type.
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
    // Not joined to the chain above: a weapon, a shield or a piece of armor has written its own
    // values there and still needs its effects, which the reader asks for.
    if (const auto* wearable = as<Wearable>(&item)) {
      out["effect"] = effect_map(wearable->effect);
      out["effect_text"] = text(wearable->effect_text);
    } else if (const auto* potion = as<Potion>(&item)) {
      // A text here, while a wearable has a list of pairs under the same name; the object's type
      // tells the reader which to expect.
      out["effect"] = text(potion->effect);
      out["effect_value"] = number(potion->effect_value);
      out["effect_text"] = text(potion->effect_text);
    } else if (const auto* key = as<Key>(&item)) {
      out["container"] = text(key->container);
    } else if (const auto* readable = as<Readable>(&item)) {
      // Pairs of page number and text, because the names in a JSON object have to be texts.
      OutJson pages = OutJson::array();
      for (const auto& [page, words] : readable->content)
        pages.push_back(OutJson::array({page, text(words)}));
      out["content"] = std::move(pages);
    }
  }

  void encode_fields(const FightInstance& fight, OutJson& out) {
    // A missing name is written as false, not null; the reader takes false and refuses null.
    const auto outcome = [](const std::optional<std::string>& name) {
      return name ? text(*name) : OutJson(false);
    };
    out["type"] = "FightInstance";
    // Place 0 is the enemy and place 1 the hero: the reader passes them on in that order and later
    // insists that the second is the hero. Which of them is fighter_one is stored separately.
    out["fighters"] = OutJson::array({id_of(fight.fighters[0]), id_of(fight.fighters[1])});
    out["room"] = id_of(fight.room);
    out["serialnumber"] = fight.serialnumber;
    out["fighter_one"] = id_of(fight.fighter_one);
    out["fighter_two"] = id_of(fight.fighter_two);
    out["winner"] = outcome(fight.winner);
    out["looser"] = outcome(fight.looser);
    out["turns"] = fight.turns;
  }

  // Writes the entries listed by record_entry_names; the reader refuses a record that lacks one of
  // them. Much of it repeats the objects, and the same helpers encode both, so the two copies
  // agree. The hero and the active room must be set.
  OutJson encode_record() {
    const World& world = *game_.world;
    const WorldInfo& info = game_.state;
    const Creature& hero = *info.hero;
    OutJson record = OutJson::object();
    record["active_room"] = id_of(info.active_room);
    record["active_part"] = side_name(info.active_part);
    record["world_number"] = info.world_number;
    record["hero"] = id_of(info.hero);
    record["fights_count"] = info.fights_count;
    // Pairs of fight number and fight id, since the numbers could not be names in a JSON object.
    OutJson fights = OutJson::array();
    for (const auto& [number, fight] : info.fights_dict) {
      fights.push_back(OutJson::array({number, id_of(fight)}));
    }
    record["fights_dict"] = std::move(fights);
    // False stands for no fight in progress, which also keeps a null pointer away from id_of.
    record["active_fight"] = info.active_fight ? OutJson(id_of(info.active_fight)) : OutJson(false);
    OutJson shrines = OutJson::array();
    for (const std::string& shrine : info.spent_shrines) shrines.push_back(text(shrine));
    record["spent_shrines"] = std::move(shrines);

    // From here to the hero's slots the entries repeat the hero object, and check_hero compares
    // them one by one when the file is read.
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
      record[room_entry(code)] = id_of(rooms(code));
    // The visited marks are in no object, so this is the one place that carries them into the
    // file. Code 1 is index 0.
    for (std::int64_t code = 1; code <= room::count; ++code) {
      record[disc_entry(code)] = game_.visited.r[static_cast<std::size_t>(code - 1)];
    }
    // Four entries to a room, made from the same lists as the room's events; the reader compares
    // them with those lists.
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& side : side_entries) {
        record[side_entry(code, side.suffix)] = side_list(rooms(code)->events[side.side]);
      }
    }

    for (const DoorEntry& wanted : door_entries) {
      const Door* door = nullptr;
      for (const auto& fixture : world.fixtures) {
        const auto* candidate = dynamic_cast<const Door*>(fixture.get());
        if (candidate && candidate->code == wanted.code) door = candidate;
      }
      // A missing door, container or being stops the save, because the reader would refuse a file
      // without it.
      if (!door) throw SaveError(fmt::format("no door of code {}", wanted.code));
      record[std::string(wanted.entry)] = state(door->locked);
    }
    // Four entries to a container. They are found through the world's rooms, as on reading, so the
    // reader arrives at the same container.
    for (const ContainerEntry& wanted : container_entries) {
      const Container* container = find_container(*game_.world, wanted);
      if (!container) throw SaveError(fmt::format("no {} in room {}", wanted.kind, wanted.room));
      record[fmt::format("{}_locked", wanted.prefix)] = state(container->locked);
      record[fmt::format("{}_kr", wanted.prefix)] = state(container->key_req);
      record[fmt::format("{}_key", wanted.prefix)] = item_or_null(container->key);
      record[fmt::format("{}_content", wanted.prefix)] = item_list(container->content);
    }
    // Status and hitpoints alone are repeated; the being's other values stand in its object.
    for (const BeingEntry& wanted : being_entries) {
      const Creature* being = find_being(*game_.world, wanted);
      if (!being) throw SaveError(fmt::format("no {} in room {}", wanted.name, wanted.room));
      record[fmt::format("{}_status", wanted.prefix)] = state(being->status);
      record[fmt::format("{}_hp", wanted.prefix)] = number(being->hitpoints);
    }
    return record;
  }

  const Game& game_;
  // An object's position is its id. Appended to by id_of alone, in step with ids_, and never
  // shortened or reordered.
  std::vector<Object> objects_;
  // Keyed by address, so two beings with equal values still get ids of their own.
  std::unordered_map<const void*, std::int64_t> ids_;
};

// ---------------------------------------------------------------------------------------------
// Reading

// Why a file is refused; thrown only inside the reader and turned into a LoadFailure there.
struct LoadRefusal {
  // A phrase without a full stop: read_save puts its opening words before it and the stop after
  // it.
  std::string reason;
};

// Marked as not returning, so that a function with a result may end in a refusal without a return
// statement.
[[noreturn]] void refuse(std::string reason) { throw LoadRefusal{std::move(reason)}; }

// A text from the file as a reason shows it: on one line (control characters become '?') and
// short, however long the text in the file.
std::string shown(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string shown(text.substr(0, longest));
  // Not cut inside a character of several bytes.
  if (text.size() > longest) {
    // Takes off the trailing bytes of the last character, and the line below takes its first byte.
    // A character that ends exactly at the cut goes too: 38 letters and a two-byte character leave
    // the 38 letters.
    while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
      shown.pop_back();
    }
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
  }
  for (char& c : shown) {
    // As an unsigned value a byte of a longer character is 0x80 or more and stays as it is. As a
    // signed one it would fall below 0x20 and be replaced.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  if (text.size() > longest) shown += "...";
  return shown;
}
std::string quoted_text(std::string_view text) { return "\"" + shown(text) + "\""; }

// Bounds on the numbers a saved game may hold: far beyond anything play reaches, and small
// enough that no sum or product the rules work out can leave the 64-bit range.
constexpr std::int64_t max_amount = 1'000'000;           // attributes, item values, effects
// Also the top of the range for the file's version number, for fight numbers and for turns.
constexpr std::int64_t max_count = 1'000'000'000;        // hitpoints, experience, counters
constexpr std::int64_t max_door_hp = 1'000'000'000'000;  // a door's lock may be unbreakable
// Bounds the length of the list of objects and also the ids. Ids in a file may have gaps and stand
// in any order, as they are looked up and not used as positions.
constexpr std::int64_t max_objects = 1'000'000;

// Worded to follow "found" in a refusal. Both kinds of whole number read the same, because how the
// parser stores them means nothing to the player.
std::string_view kind_of(const InJson& value) {
  switch (value.type()) {
    case InJson::value_t::null:
      return "null";
    case InJson::value_t::boolean:
      return "true or false";
    case InJson::value_t::number_integer:
    case InJson::value_t::number_unsigned:
      return "a whole number";
    case InJson::value_t::number_float:
      return "a real";
    case InJson::value_t::string:
      return "a text";
    case InJson::value_t::array:
      return "a list";
    case InJson::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Where a value stands in the file, for the reason shown when it is wrong. A place within
// another refers to it and is spelt out only when something is refused.
class Place {
 public:
  // The outermost place, which owns its text and refers to no other place; it may be copied and
  // kept.
  explicit Place(std::string where) : where_(std::move(where)) {}
  // The result points to this place and to the characters of the name, so both must outlive it. In
  // place.at(index).field("id") the temporaries last to the end of the full expression, which is
  // enough for a call that takes the place as an argument.
  Place field(std::string_view name) const { return Place(this, name, 0); }
  // Counted from 1 for the player: index 0 is shown as item 1. That leaves 0 free to mean a field.
  Place at(std::size_t index) const { return Place(this, {}, index + 1); }
  [[noreturn]] void refuse(std::string_view what) const {
    // The qualified name is needed, since the member of the same name hides the free function.
    cellbound::refuse(fmt::format("{}: {}", describe(), what));
  }
  [[noreturn]] void wrong_kind(const InJson& value, std::string_view expected) const {
    refuse(fmt::format("expected {}, found {}", expected, kind_of(value)));
  }

 private:
  Place(const Place* within, std::string_view name, std::size_t number)
      : within_(within), name_(name), number_(number) {}
  // Asks the outer place first, so the text runs from outside in: the second value at a room's
  // west side reads "object 4 (Area), 'events', 'West', item 2".
  std::string describe() const {
    if (!within_) return where_;
    if (number_ > 0) return fmt::format("{}, item {}", within_->describe(), number_);
    return fmt::format("{}, '{}'", within_->describe(), name_);
  }

  const Place* within_ = nullptr;
  std::string where_;
  std::string_view name_;
  std::size_t number_ = 0;
};

// Returns a reference into the parsed file, so it holds as long as the root does. The name must be
// present, even for values that may be null.
const InJson& member(const InJson& object, std::string_view key, const Place& place) {
  const auto found = object.find(key);
  if (found == object.end()) place.refuse(fmt::format("'{}' is missing", key));
  return *found;
}

// Takes a whole number within low and high, both included. A real is refused even if it has no
// fraction, such as 3.0. The upper bound must not be negative, as it is compared as an unsigned
// value.
std::int64_t whole(const InJson& value, std::int64_t low, std::int64_t high, const Place& place) {
  std::int64_t result = 0;
  // The parser stores numbers without a minus sign as unsigned. They are compared before the cast,
  // because 18446744073709551615 would turn into -1 and could pass a range that reaches below
  // zero. This test has to come first, as is_number_integer() is true for unsigned numbers too.
  if (value.is_number_unsigned()) {
    const auto big = value.get<std::uint64_t>();
    if (big > static_cast<std::uint64_t>(high)) {
      place.refuse(fmt::format("{} is out of range ({} to {})", big, low, high));
    }
    result = static_cast<std::int64_t>(big);
  } else if (value.is_number_integer()) {
    result = value.get<std::int64_t>();
  } else {
    place.wrong_kind(value, "a whole number");
  }
  if (result < low || result > high) {
    place.refuse(fmt::format("{} is out of range ({} to {})", result, low, high));
  }
  return result;
}

// Keeps the kind the file has: 5 gives a whole number and 5.0 a real. The range runs from -bound
// to bound in both cases.
Number number(const InJson& value, std::int64_t bound, const Place& place) {
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (!std::isfinite(real)) place.refuse("the number is not finite");
    if (std::fabs(real) > static_cast<double>(bound)) {
      place.refuse(fmt::format("{} is out of range (-{} to {})", real, bound, bound));
    }
    return Number::real(real);
  }
  if (!value.is_number()) place.wrong_kind(value, "a number");
  return Number::whole(whole(value, -bound, bound, place));
}

// Takes either form that the writer uses for texts. An object must have "hex" as its only member,
// so another object is not mistaken for a text.
std::string text(const InJson& value, const Place& place) {
  std::string result;
  if (value.is_string()) {
    result = value.get<std::string>();
  } else if (value.is_object() && value.size() == 1 && value.contains("hex")) {
    // The member is known to exist from the test above; reading a missing one from a constant
    // object is undefined.
    const InJson& hex = value["hex"];
    if (!hex.is_string()) place.wrong_kind(hex, "a text of hexadecimal digits");
    const auto& digits = hex.get_ref<const std::string&>();
    // Two digits make a byte, so the longest text has 2 * max_text_bytes digits. Tested before
    // decoding, so that no memory goes into a text that will be refused.
    if (digits.size() > 2 * max_text_bytes) place.refuse("the text is too long");
    auto bytes = from_hex(digits);
    if (!bytes) place.refuse("the text is not hexadecimal digits");
    result = std::move(*bytes);
  } else {
    place.wrong_kind(value, "a text");
  }
  if (result.size() > max_text_bytes) {
    place.refuse(fmt::format("a text of {} bytes is longer than a saved game holds ({})",
                             result.size(), max_text_bytes));
  }
  return result;
}

// A text that must be one of a few values.
std::string one_of(const InJson& value, std::initializer_list<std::string_view> allowed,
                   const Place& place) {
  // Read by text(), so a value in hexadecimal that decodes to an allowed text is taken as well.
  std::string result = text(value, place);
  if (std::find(allowed.begin(), allowed.end(), result) == allowed.end()) {
    std::string expected;
    for (const std::string_view option : allowed) {
      expected += expected.empty() ? "" : " or ";
      expected += fmt::format("\"{}\"", option);
    }
    place.refuse(fmt::format("expected {}", expected));
  }
  return result;
}

// A two-valued state, read back by its parse function; the refusal names both texts.
template <typename State>
State state(const InJson& value, std::optional<State> (*parse)(std::string_view), State first,
            State second, const Place& place) {
  // The parse function decides what is accepted; `first` and `second` serve for the refusal alone.
  if (const auto found = parse(text(value, place))) return *found;
  place.refuse(fmt::format("expected \"{}\" or \"{}\"", first, second));
}

bool boolean(const InJson& value, const Place& place) {
  if (!value.is_boolean()) place.wrong_kind(value, "true or false");
  return value.get<bool>();
}

const InJson& list(const InJson& value, const Place& place) {
  if (!value.is_array()) place.wrong_kind(value, "a list");
  return value;
}

const InJson& object(const InJson& value, const Place& place) {
  if (!value.is_object()) place.wrong_kind(value, "an object");
  return value;
}

Side side(const InJson& value, const Place& place) {
  // one_of has let through nothing but these four names, and the result is used without a test, so
  // side_by_name has to know them all.
  const auto found = side_by_name(one_of(value, {"North", "West", "East", "South"}, place));
  return *found;
}

// Stricter than ==: a whole 5 and a real 5.0 do not agree, so a change of kind between the two
// copies of a value is noticed.
bool same_number(Number a, Number b) { return a.is_real() == b.is_real() && a == b; }

// Deepest nesting of lists and objects, counted without parsing: a file nested deeper than
// any saved game is refused before the parser sees it.
bool nesting_within(std::string_view data, int limit) {
  int depth = 0;
  bool in_text = false;
  bool escaped = false;
  for (const char c : data) {
    // Brackets inside a text do not count. A quote after a backslash does not end the text, so the
    // text "a\"[" leaves the depth as it was.
    if (in_text) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, [[1]] passes and [[[1]]] is refused at its third bracket.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      // More closing than opening brackets is refused at once. Whether the kinds of bracket match
      // is left to the parser.
      if (--depth < 0) return false;
    }
  }
  return true;
}

// The parser's message without its code number, on one line.
std::string parser_message(const nlohmann::json::exception& error) {
  std::string message = error.what();
  if (const auto end = message.find("] ");
      message.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
    message.erase(0, end + 2);
  }
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

class Reader {
 public:
  // Keeps a reference to the parsed file, and later pointers into it, so the root must outlive the
  // reader.
  explicit Reader(const InJson& root) : root_(root) {}

  // Runs the passes in the order they depend on each other: an object may refer to one further
  // down the file, so all must exist before they are linked; the record names fights, so those
  // must be built before it is read. Meant for one call, as the result is moved out at the end.
  LoadedGame load() {
    const Place top("the file");
    object(root_, top);
    const std::string format = text(member(root_, "format", top), top.field("format"));
    if (format != save_format) top.field("format").refuse("not a cellbound saved game");
    const std::int64_t version =
        whole(member(root_, "version", top), 0, max_count, top.field("version"));
    // Tested before the objects are touched, so a file of another version is refused for its
    // version and not for the first entry that looks different.
    if (version != save_version) {
      top.field("version").refuse(
          fmt::format("version {} is unknown (this game reads {})", version, save_version));
    }
    // Needed before pass 1, which puts fixtures, beings and items straight into the world. Rooms
    // wait in rooms_ until the record is read.
    loaded_.world = std::make_unique<World>();
    create_objects(list(member(root_, "objects", top), top.field("objects")));
    link_objects();
    create_fights();
    read_record(object(member(root_, "record", top), top.field("record")));
    read_named(object(member(root_, "named", top), top.field("named")));
    // The result is a member, so it would be copied without the move, and a world held by a
    // unique_ptr cannot be copied.
    return std::move(loaded_);
  }

 private:
  using Object = std::variant<Area*, Environmental*, Creature*, Item*, FightInstance*>;
  struct Loaded {
    // Does not own the object: the world does, or rooms_ for a room not yet placed. For a fight it
    // is null until pass 3.
    Object object;
    const InJson* json;
    // Has to be an outermost place with its own text. One made by field() or at() would point to a
    // place that is gone by the later passes.
    Place place;
  };

  World& world() { return *loaded_.world; }

  // Pass 1: every object with its own values; references come in pass 2.
  void create_objects(const InJson& objects) {
    const Place place("objects");
    if (objects.size() > static_cast<std::size_t>(max_objects)) place.refuse("too many objects");
    for (std::size_t index = 0; index < objects.size(); ++index) {
      const InJson& json = object(objects[index], place.at(index));
      // The id is read first, with the position in the list as its place; after that a refusal can
      // name the object by its id.
      const std::int64_t id =
          whole(member(json, "id", place.at(index)), 0, max_objects, place.at(index).field("id"));
      const Place here(fmt::format("object {}", id));
      // Emplacing would keep the first object and leave references to the second with the wrong
      // target, so a repeated id is refused.
      if (by_id_.contains(id)) here.refuse("a second object with this id");
      const std::string type = text(member(json, "type", here), here.field("type"));
      // The type comes from the file and may be long or hold control characters, hence shown().
      const Place typed(fmt::format("object {} ({})", id, shown(type)));
      by_id_.emplace(id, Loaded{create(type, json, typed), &json, typed});
    }
  }

  Object create(const std::string& type, const InJson& json, const Place& place) {
    if (type == "Area") return create_room(json, place);
    if (type == "Door" || type == "Container" || type == "Decoration" || type == "Mechanism") {
      return create_fixture(type, json, place);
    }
    if (type == "Creature") return create_being(json, place);
    // The null already has the fight's type, so pass 3 can pick these objects out. A reference to
    // a fight before then would be refused, as ref() does not accept null.
    if (type == "FightInstance") return static_cast<FightInstance*>(nullptr);  // pass 3
    // Tries the item types by number from 0, so Readable must remain the last of them; a type
    // placed after it would be refused as unknown.
    for (int kind = 0; kind <= static_cast<int>(ItemType::Readable); ++kind) {
      if (type == type_name(static_cast<ItemType>(kind))) {
        return create_item(static_cast<ItemType>(kind), json, place);
      }
    }
    place.refuse(fmt::format("unknown type {}", quoted_text(type)));
  }

  // Field readers for the object being created.
  struct Fields {
    // Both are references: a Fields is made for the length of one function, while the object's
    // JSON and its place are still there.
    const InJson& json;
    const Place& place;
    const InJson& operator[](std::string_view key) const { return member(json, key, place); }
    Place at(std::string_view key) const { return place.field(key); }
    // The qualified name is needed here and in the readers below, since these members hide the
    // free functions they call.
    std::string text(std::string_view key) const { return cellbound::text((*this)[key], at(key)); }
    std::int64_t whole(std::string_view key, std::int64_t low, std::int64_t high) const {
      return cellbound::whole((*this)[key], low, high, at(key));
    }
    // The bound fits weights and item values; hitpoints, experience and a door's lock pass larger
    // ones.
    Number number(std::string_view key, std::int64_t bound = max_amount) const {
      return cellbound::number((*this)[key], bound, at(key));
    }
    template <typename State>
    State state(std::string_view key, std::optional<State> (*parse)(std::string_view), State first,
                State second) const {
      return cellbound::state((*this)[key], parse, first, second, at(key));
    }
    Side side(std::string_view key) const { return cellbound::side((*this)[key], at(key)); }
  };

  // Reads everything but the events, which refer to other objects and wait for link_objects. Two
  // rooms of one code get through here; read_rooms refuses them by its count.
  Area* create_room(const InJson& json, const Place& place) {
    const Fields f{json, place};
    auto room = std::make_unique<Area>();
    room->name = f.text("name");
    room->code = f.whole("code", 1, room::count);
    room->text = f.text("text");
    // Kept in a variable because the places made in the loop point to it.
    const Place shrines_at = f.at("shrines");
    const InJson& shrines = object(f["shrines"], shrines_at);
    for (const auto& [side_text, shrine] : shrines.items()) {
      const Place at = shrines_at.field(side_text);
      const auto found = side_by_name(side_text);
      // A name that is no side is refused, not passed over, so that a shrine cannot vanish without
      // notice.
      if (!found) at.refuse("not a side of a room");
      room->shrines[*found] = cellbound::text(shrine, at);
    }
    rooms_.push_back(std::move(room));
    // Stays valid when rooms_ grows and when the room moves to the world: the owning pointers
    // move, the room does not.
    return rooms_.back().get();
  }

  // Every lever must be there under its name, in one of the four positions. Used for a door's
  // setting and for a mechanism's own positions.
  LeverMap levers(const InJson& value, const Place& place) {
    object(value, place);
    LeverMap positions;
    for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
      const Place at = place.field(lever_names[lever]);
      positions[lever] =
          one_of(member(value, lever_names[lever], place), {"Up", "Down", "Right", "Left"}, at);
    }
    return positions;
  }

  Environmental* create_fixture(const std::string& type, const InJson& json, const Place& place) {
    const Fields f{json, place};
    std::string kind = f.text("kind");
    std::string description = f.text("description");
    if (type == "Door") {
      std::optional<LeverMap> lever_act;
      // Null leaves the door without a lever setting; the entry itself must be present.
      if (!f["lever_act"].is_null()) lever_act = levers(f["lever_act"], f.at("lever_act"));
      // Both rooms and the key are null for now, because their objects may stand further down the
      // file; link_objects fills them in.
      return world().add_fixture<Door>(
          std::move(kind), f.whole("code", 0, max_amount), nullptr, nullptr, f.side("part_room_a"),
          f.side("part_room_b"), f.state("locked", parse_yes_no, YesNo::Yes, YesNo::No), nullptr,
          std::move(description), f.state("breakable", parse_yes_no, YesNo::Yes, YesNo::No),
          f.number("door_hp", max_door_hp),
          f.state("codelocked", parse_yes_no, YesNo::Yes, YesNo::No), f.text("keycode"),
          std::move(lever_act));
    }
    if (type == "Container") {
      // Key and content wait for link_objects, in the same way as a door's references.
      return world().add_fixture<Container>(
          std::move(kind),
          f.state("locked", parse_lock_state, LockState::Locked, LockState::Unlocked),
          f.state("key_req", parse_yes_no, YesNo::Yes, YesNo::No), nullptr, std::vector<Item*>{},
          std::move(description));
    }
    if (type == "Decoration") {
      return world().add_fixture<Decoration>(std::move(kind), std::move(description),
                                             f.text("text"));
    }
    // create() sends four types here and three have returned by now, so this is a mechanism.
    auto* mechanism =
        world().add_fixture<Mechanism>(std::move(kind), std::move(description), f.text("text"));
    mechanism->lever_pos = levers(f["lever_pos"], f.at("lever_pos"));
    return mechanism;
  }

  Creature* create_being(const InJson& json, const Place& place) {
    const Fields f{json, place};
    auto being = std::make_unique<Creature>(
        f.text("name"), f.text("race"), f.whole("strength", -max_amount, max_amount),
        f.whole("agility", -max_amount, max_amount),
        f.whole("intelligence", -max_amount, max_amount), f.text("profession"),
        f.number("experience", max_count), f.text("call"), f.text("description"),
        f.number("weight"), f.text("encounter_text"));
    being->exp_before_fight = f.number("exp_before_fight", max_count);
    being->hitpoints = f.number("hitpoints", max_count);
    being->status = f.state("status", parse_life, Life::Alive, Life::Dead);
    // Checks the kind alone, as the items may not exist yet. link_objects relies on this when it
    // takes the slots out of the inventory without testing it again.
    object(f["inventory"], f.at("inventory"));
    return world().add_being(std::move(being));
  }

  EffectMap effect_map(const InJson& value, const Place& place) {
    EffectMap effect;
    list(value, place);
    for (std::size_t index = 0; index < value.size(); ++index) {
      const Place at = place.at(index);
      const InJson& pair = list(value[index], at);
      if (pair.size() != 2) at.refuse("expected a key and a value");
      // Appended and not looked up, so the order and a repeated key come back as they were
      // written.
      effect.emplace_back(cellbound::text(pair[0], at), number(pair[1], max_amount, at));
    }
    return effect;
  }

  // Reads the values common to all items, then the rest for the type. Exactly one case runs, so
  // the texts can be moved into the new item without being needed again. The world owns the item.
  Item* create_item(ItemType type, const InJson& json, const Place& place) {
    const Fields f{json, place};
    std::string kind = f.text("kind");
    const std::int64_t level = f.whole("level", -max_amount, max_amount);
    std::string name = f.text("name");
    const Number weight = f.number("weight");
    const std::int64_t durability = f.whole("durability", -max_amount, max_amount);
    std::string description = f.text("description");
    // Read on demand, since a key or a readable has no such entry and asking for it would refuse
    // the item.
    const auto effect = [&] { return effect_map(f["effect"], f.at("effect")); };
    // One body for the four armor types, whose constructors take the same values. The
    // type_identity argument names the type to make without creating a piece.
    const auto armor = [&]<typename Piece>(std::type_identity<Piece>) -> Item* {
      return world().add_item<Piece>(std::move(kind), level, std::move(name), weight, durability,
                                     std::move(description), f.number("armor_value"), effect(),
                                     f.text("effect_text"));
    };
    // As for armor, but without an armor value.
    const auto jewel = [&]<typename Jewel>(std::type_identity<Jewel>) -> Item* {
      return world().add_item<Jewel>(std::move(kind), level, std::move(name), weight, durability,
                                     std::move(description), effect(), f.text("effect_text"));
    };
    switch (type) {
      case ItemType::Weapon:
        return world().add_item<Weapon>(std::move(kind), level, std::move(name), weight, durability,
                                        std::move(description),
                                        f.whole("damage", -max_amount, max_amount), f.text("hold"),
                                        f.text("weapon_range"), effect(), f.text("effect_text"));
      case ItemType::Shield:
        return world().add_item<Shield>(std::move(kind), level, std::move(name), weight, durability,
                                        std::move(description), f.number("block_value"),
                                        f.number("block_chance"), f.text("hold"), effect(),
                                        f.text("effect_text"));
      case ItemType::Armor:
        return armor(std::type_identity<Armor>{});
      case ItemType::LegArmor:
        return armor(std::type_identity<LegArmor>{});
      case ItemType::Boots:
        return armor(std::type_identity<Boots>{});
      case ItemType::Helmet:
        return armor(std::type_identity<Helmet>{});
      case ItemType::Amulet:
        return jewel(std::type_identity<Amulet>{});
      case ItemType::Ring:
        return jewel(std::type_identity<Ring>{});
      case ItemType::Potion:
        return world().add_item<Potion>(std::move(kind), level, std::move(name), weight, durability,
                                        std::move(description), f.text("effect"),
                                        f.number("effect_value"), f.text("effect_text"));
      case ItemType::Key:
        return world().add_item<Key>(std::move(kind), level, std::move(name), weight, durability,
                                     std::move(description), f.text("container"));
      case ItemType::Readable: {
        std::map<std::int64_t, std::string> pages;
        const Place at = f.at("content");
        const InJson& content = list(f["content"], at);
        for (std::size_t index = 0; index < content.size(); ++index) {
          const Place page_at = at.at(index);
          const InJson& pair = list(content[index], page_at);
          if (pair.size() != 2) page_at.refuse("expected a page number and its text");
          const std::int64_t page = whole(pair[0], -max_amount, max_amount, page_at);
          // Assigning a second text would silently replace the first, so a repeated page is
          // refused.
          if (pages.contains(page)) page_at.refuse(fmt::format("page {} a second time", page));
          pages[page] = cellbound::text(pair[1], page_at);
        }
        return world().add_item<Readable>(std::move(kind), level, std::move(name), weight,
                                          durability, std::move(description), std::move(pages));
      }
    }
    // Reached when no case fits the value; a new item type without a case of its own ends here.
    place.refuse("unknown item type");
  }

  // References: an id that must name an object of the wanted kind.
  const Loaded& resolve(const InJson& value, const Place& place) {
    // The same range as for the ids in pass 1, so an id that was accepted there can be referred
    // to.
    const std::int64_t id = whole(value, 0, max_objects, place);
    const auto found = by_id_.find(id);
    if (found == by_id_.end()) place.refuse(fmt::format("no object has id {}", id));
    return found->second;
  }

  template <typename T>
  T* ref(const InJson& value, std::string_view wanted, const Place& place) {
    const Loaded& loaded = resolve(value, place);
    T* result = nullptr;
    // Fixtures are held by their common base, so a particular kind needs a dynamic_cast. The other
    // types are alternatives of the variant and can be asked for directly.
    if constexpr (std::is_same_v<T, Door> || std::is_same_v<T, Container> ||
                  std::is_same_v<T, Mechanism>) {
      if (auto* const* fixture = std::get_if<Environmental*>(&loaded.object)) {
        result = dynamic_cast<T*>(*fixture);
      }
    } else if (auto* const* held = std::get_if<T*>(&loaded.object)) {
      result = *held;
    }
    // True for an object of another kind and for a fight not yet built. Callers can therefore use
    // the result without testing for null.
    if (!result) {
      place.refuse(fmt::format("object {} is not {}", value.dump(), wanted));
    }
    return result;
  }

  Item* item_or_null(const InJson& value, const Place& place) {
    return value.is_null() ? nullptr : ref<Item>(value, "an item", place);
  }

  // A number is an id, anything else must be a text in one of its two forms. Rooms and fights
  // exist as objects but are refused here.
  Entry entry(const InJson& value, const Place& place) {
    if (!value.is_number()) return cellbound::text(value, place);
    const Loaded& loaded = resolve(value, place);
    if (const auto* item = std::get_if<Item*>(&loaded.object)) return *item;
    if (const auto* being = std::get_if<Creature*>(&loaded.object)) return *being;
    if (const auto* fixture = std::get_if<Environmental*>(&loaded.object)) return *fixture;
    place.refuse(fmt::format("object {} cannot stand at a side", value.dump()));
  }

  // Fills the rooms in pass 2 and later reads the record's copies, so that both become the same
  // pointers and texts and can be compared.
  SideList side_list(const InJson& value, const Place& place) {
    list(value, place);
    SideList result;
    result.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
      result.push_back(entry(value[index], place.at(index)));
    }
    return result;
  }

  // Only an item may be named by id here; a being or a fixture is refused by ref().
  SlotContent slot(const InJson& value, const Place& place) {
    if (value.is_number()) return ref<Item>(value, "an item", place);
    return cellbound::text(value, place);
  }

  std::vector<Item*> item_list(const InJson& value, const Place& place) {
    list(value, place);
    std::vector<Item*> items;
    for (std::size_t index = 0; index < value.size(); ++index) {
      items.push_back(ref<Item>(value[index], "an item", place.at(index)));
    }
    return items;
  }

  // Pass 2: the references between rooms, fixtures, beings and items.
  void link_objects() {
    // The map has no fixed order, which does no harm: rooms, fixtures, beings and items all exist
    // by now, and linking one reads nothing from another. Items hold no references and are passed
    // over, as are the fights.
    for (auto& [id, loaded] : by_id_) {
      const Fields f{*loaded.json, loaded.place};
      if (auto* const* room = std::get_if<Area*>(&loaded.object)) {
        const Place at = f.at("events");
        const InJson& events = object(f["events"], at);
        for (const Side side : all_sides) {
          const std::string_view name = side_name(side);
          (*room)->events[side] = side_list(member(events, name, at), at.field(name));
        }
      } else if (auto* const* being = std::get_if<Creature*>(&loaded.object)) {
        const Place at = f.at("inventory");
        const InJson& inventory = f["inventory"];
        for (int place = 0; place < slot_count; ++place) {
          const std::string_view name = slot_names[place];
          (*being)->inventory[place] = slot(member(inventory, name, at), at.field(name));
        }
      } else if (auto* const* fixture = std::get_if<Environmental*>(&loaded.object)) {
        // Doors and containers are the fixtures with references; a decoration or a mechanism was
        // complete after pass 1.
        if (auto* door = dynamic_cast<Door*>(*fixture)) {
          door->room_a = ref<Area>(f["room_a"], "a room", f.at("room_a"));
          door->room_b = ref<Area>(f["room_b"], "a room", f.at("room_b"));
          door->key = item_or_null(f["key"], f.at("key"));
        } else if (auto* container = dynamic_cast<Container*>(*fixture)) {
          container->key = item_or_null(f["key"], f.at("key"));
          container->content = item_list(f["content"], f.at("content"));
        }
      }
    }
  }

  std::optional<std::string> outcome(const InJson& value, const Place& place) {
    // False alone means no name. True goes on to the next test and is refused.
    if (value.is_boolean() && !value.get<bool>()) return std::nullopt;
    if (!value.is_string() && !value.is_object()) place.wrong_kind(value, "false or a name");
    return cellbound::text(value, place);
  }

  // Pass 3: the fights, once the beings they hold are complete.
  void create_fights() {
    for (auto& [id, loaded] : by_id_) {
      if (!std::holds_alternative<FightInstance*>(loaded.object)) continue;
      const Fields f{*loaded.json, loaded.place};
      const InJson& fighters = list(f["fighters"], f.at("fighters"));
      if (fighters.size() != 2) f.at("fighters").refuse("expected two fighters");
      // The writer stores the enemy first and the hero second, the order in which the constructor
      // takes them.
      Creature* enemy = ref<Creature>(fighters[0], "a being", f.at("fighters").at(0));
      Creature* hero = ref<Creature>(fighters[1], "a being", f.at("fighters").at(1));
      Area* room = ref<Area>(f["room"], "a room", f.at("room"));
      auto fight =
          std::make_unique<FightInstance>(enemy, hero, room, f.whole("serialnumber", 0, max_count));
      fight->fighter_one = ref<Creature>(f["fighter_one"], "a being", f.at("fighter_one"));
      fight->fighter_two = ref<Creature>(f["fighter_two"], "a being", f.at("fighter_two"));
      const bool in_order = fight->fighter_one == enemy && fight->fighter_two == hero;
      const bool swapped = fight->fighter_one == hero && fight->fighter_two == enemy;
      // The two may stand in either order but must be the same pair. The test for enemy == hero is
      // needed besides: with one being in all four places, in_order would be true.
      if (enemy == hero || !(in_order || swapped)) {
        loaded.place.refuse("fighter_one and fighter_two must be the two fighters");
      }
      fight->winner = outcome(f["winner"], f.at("winner"));
      fight->looser = outcome(f["looser"], f.at("looser"));
      fight->turns = f.whole("turns", 0, max_count);
      // Puts the finished fight in place of the null, so that the record can refer to it from now
      // on. Only the value changes, so the loop over the map goes on undisturbed.
      loaded.object = world().add_fight(std::move(fight));
    }
  }

  // The record: where the game stands, and the entries that repeat the rooms, which must agree.
  void read_record(const InJson& record) {
    // All names are checked before the first is read. `get` depends on it, because reading a
    // missing member of a constant object is undefined. Names beyond these are ignored.
    for (const std::string& name : record_entry_names()) {
      if (!record.contains(name))
        Place("the record").refuse(fmt::format("entry '{}' is missing", name));
    }
    const auto at = [](std::string_view name) {
      return Place(fmt::format("record entry '{}'", name));
    };
    const auto get = [&](std::string_view name) -> const InJson& {
      return record[std::string(name)];
    };

    // Comes first, since the later checks find sides, containers and beings through the world's
    // rooms.
    read_rooms(get, at);

    WorldInfo& info = loaded_.state;
    info.active_room = ref<Area>(get("active_room"), "a room", at("active_room"));
    info.active_part = side(get("active_part"), at("active_part"));
    info.world_number = whole(get("world_number"), -max_count, max_count, at("world_number"));
    info.hero = ref<Creature>(get("hero"), "a being", at("hero"));
    // The world keeps a pointer to the hero too, and both must name the same being.
    world().hero = info.hero;
    info.fights_count = whole(get("fights_count"), 0, max_count, at("fights_count"));
    // After the hero, because each recorded fight is checked against info.hero.
    read_fights(get("fights_dict"), get("active_fight"), at);
    const InJson& shrines = list(get("spent_shrines"), at("spent_shrines"));
    for (std::size_t index = 0; index < shrines.size(); ++index) {
      info.spent_shrines.push_back(cellbound::text(shrines[index], at("spent_shrines").at(index)));
    }

    check_hero(get, at);
    for (std::int64_t code = 1; code <= room::count; ++code) {
      const std::string name = disc_entry(code);
      // Read and not compared: no object repeats the visited marks.
      loaded_.visited.r[static_cast<std::size_t>(code - 1)] = boolean(get(name), at(name));
    }
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& wanted : side_entries) {
        const std::string name = side_entry(code, wanted.suffix);
        // side_list has turned the ids into pointers, so equal means the same objects, not merely
        // similar ones, and the same texts, all in the same order.
        if (side_list(get(name), at(name)) != world().room(code).events[wanted.side]) {
          at(name).refuse(fmt::format("does not agree with the {} side of room {}",
                                      side_name(wanted.side), code));
        }
      }
    }
    check_fixtures_and_beings(get, at);
  }

  template <typename Get, typename At>
  void read_rooms(const Get& get, const At& at) {
    std::array<Area*, room::count> by_code{};
    for (std::int64_t code = 1; code <= room::count; ++code) {
      const std::string name = room_entry(code);
      Area* room = ref<Area>(get(name), "a room", at(name));
      // A room has one code, so this also rules out one room standing under two entries.
      if (room->code != code) at(name).refuse(fmt::format("names the room of code {}", room->code));
      by_code[static_cast<std::size_t>(code - 1)] = room;
    }
    // The entries name room::count different rooms, so an equal total means that no room is left
    // over without an entry.
    if (rooms_.size() != static_cast<std::size_t>(room::count)) {
      Place("objects").refuse(
          fmt::format("{} rooms, where a saved game has {}", rooms_.size(), room::count));
    }
    // Seventeen rooms, each named by its entry: they are the rooms r1 to r17, kept by code.
    for (Area* room : by_code) {
      // Found in every case: each room is in rooms_ and is named once, so its owner has not been
      // moved away yet.
      const auto owned = std::find_if(rooms_.begin(), rooms_.end(), [&](const auto& candidate) {
        return candidate.get() == room;
      });
      world().rooms.push_back(std::move(*owned));
    }
    // What is left are emptied pointers; the rooms now belong to the world, with code 1 at index
    // 0.
    rooms_.clear();
  }

  template <typename At>
  void read_fights(const InJson& dict, const InJson& active, const At& at) {
    WorldInfo& info = loaded_.state;
    const Place place = at("fights_dict");
    list(dict, place);
    // Serves twice: to notice a fight that is listed again and, below, to check that the active
    // fight is one of those listed.
    std::unordered_set<const FightInstance*> recorded;
    for (std::size_t index = 0; index < dict.size(); ++index) {
      const Place pair_at = place.at(index);
      const InJson& pair = list(dict[index], pair_at);
      if (pair.size() != 2) pair_at.refuse("expected a fight number and a fight");
      const std::int64_t number = whole(pair[0], 0, max_count, pair_at);
      FightInstance* fight = ref<FightInstance>(pair[1], "a fight", pair_at);
      if (info.fights_dict.contains(number))
        pair_at.refuse(fmt::format("fight number {} a second time", number));
      // A fight replaced in the records is freed, so it may stand under one number only.
      if (!recorded.insert(fight).second) pair_at.refuse("the same fight under two numbers");
      if (fight->fighters[1] != info.hero)
        pair_at.refuse("the fight's second fighter is not the hero");
      info.fights_dict[number] = fight;
    }
    // True is not taken for a fight: it goes on to ref(), which refuses it because it is not a
    // whole number.
    if (active.is_boolean() && !active.get<bool>()) {
      info.active_fight = nullptr;
    } else {
      info.active_fight = ref<FightInstance>(active, "a fight", at("active_fight"));
      if (!recorded.contains(info.active_fight)) {
        at("active_fight").refuse("the fight in progress is not one of fights_dict");
      }
    }
  }

  template <typename Get, typename At>
  void check_hero(const Get& get, const At& at) {
    // Not null, as ref() refused anything but a being when the hero was read.
    const Creature& hero = *loaded_.state.hero;
    // Compares decoded texts, so it makes no difference in which of its two forms each copy is
    // stored.
    const auto text_agrees = [&](std::string_view name, std::string_view value) {
      if (cellbound::text(get(name), at(name)) != value)
        at(name).refuse("does not agree with the hero");
    };
    const auto whole_agrees = [&](std::string_view name, std::int64_t value) {
      if (whole(get(name), -max_amount, max_amount, at(name)) != value) {
        at(name).refuse("does not agree with the hero");
      }
    };
    const auto number_agrees = [&](std::string_view name, Number value) {
      // Compared by same_number, so both copies must also be of the same kind, whole or real.
      if (!same_number(number(get(name), max_count, at(name)), value)) {
        at(name).refuse("does not agree with the hero");
      }
    };
    text_agrees("hero_name", hero.name);
    text_agrees("hero_descr", hero.description);
    text_agrees("hero_status", format_as(hero.status));
    number_agrees("hero_hp", hero.hitpoints);
    whole_agrees("hero_str", hero.strength);
    whole_agrees("hero_agi", hero.agility);
    whole_agrees("hero_int", hero.intelligence);
    number_agrees("hero_xp", hero.experience);
    for (int place = 0; place < slot_count; ++place) {
      const std::string_view name = slot_entries[place];
      // Items are compared by pointer: the record has to name the very item in the slot, not one
      // with equal values.
      if (slot(get(name), at(name)) != hero.inventory[place]) {
        at(name).refuse(
            fmt::format("does not agree with the hero's slot \"{}\"", slot_names[place]));
      }
    }
  }

  template <typename Get, typename At>
  void check_fixtures_and_beings(const Get& get, const At& at) {
    std::unordered_map<std::int64_t, Door*> doors;
    for (const auto& fixture : world().fixtures) {
      auto* door = dynamic_cast<Door*>(fixture.get());
      // emplace leaves the first door in place and reports false when the code is taken. This
      // covers doors without an entry in the record as well.
      if (door && !doors.emplace(door->code, door).second) {
        Place("objects").refuse(fmt::format("two doors of code {}", door->code));
      }
      // The world keeps one pointer to the levers, so there must be exactly one mechanism; a
      // second is refused here and a missing one after the loop.
      if (auto* mechanism = dynamic_cast<Mechanism*>(fixture.get())) {
        if (world().prisoners_mech) Place("objects").refuse("a second set of levers");
        world().prisoners_mech = mechanism;
      }
    }
    if (!world().prisoners_mech) Place("objects").refuse("the levers of the Mechanum are missing");
    for (const DoorEntry& wanted : door_entries) {
      const auto found = doors.find(wanted.code);
      if (found == doors.end())
        at(wanted.entry).refuse(fmt::format("no door of code {}", wanted.code));
      if (cellbound::text(get(wanted.entry), at(wanted.entry)) !=
          format_as(found->second->locked)) {
        at(wanted.entry).refuse(fmt::format("does not agree with door {}", wanted.code));
      }
    }
    // at() cannot throw here: both codes are in door_entries, and the loop above refused a file
    // that lacks one of those doors.
    world().door_eight = doors.at(door_eight_code);
    world().door_twelve = doors.at(door_twelve_code);

    for (const ContainerEntry& wanted : container_entries) {
      const std::string locked = fmt::format("{}_locked", wanted.prefix);
      // Searches the rooms as they were loaded, so the container counts as missing if it stands in
      // another room or has another kind.
      Container* container = find_container(world(), wanted);
      if (!container) at(locked).refuse(fmt::format("no {} in room {}", wanted.kind, wanted.room));
      const auto disagree = [&](const std::string& name) {
        at(name).refuse(
            fmt::format("does not agree with the {} in room {}", wanted.kind, wanted.room));
      };
      if (cellbound::text(get(locked), at(locked)) != format_as(container->locked))
        disagree(locked);
      const std::string kr = fmt::format("{}_kr", wanted.prefix);
      if (cellbound::text(get(kr), at(kr)) != format_as(container->key_req)) disagree(kr);
      const std::string key = fmt::format("{}_key", wanted.prefix);
      // Compared by pointer; two nulls agree, which is the case of a container without a key.
      if (item_or_null(get(key), at(key)) != container->key) disagree(key);
      const std::string content = fmt::format("{}_content", wanted.prefix);
      // The same items in the same order; a list with the items exchanged is refused.
      if (item_list(get(content), at(content)) != container->content) disagree(content);
    }

    for (const BeingEntry& wanted : being_entries) {
      const std::string status = fmt::format("{}_status", wanted.prefix);
      const std::string hp = fmt::format("{}_hp", wanted.prefix);
      // Searched by room, side and name, as on writing, so a being at another side counts as
      // missing.
      const Creature* being = find_being(world(), wanted);
      if (!being) {
        at(status).refuse(fmt::format("no {} at the {} side of room {}", wanted.name,
                                      side_name(wanted.side), wanted.room));
      }
      if (cellbound::text(get(status), at(status)) != format_as(being->status)) {
        at(status).refuse(fmt::format("does not agree with {}", wanted.name));
      }
      if (!same_number(number(get(hp), max_count, at(hp)), being->hitpoints)) {
        at(hp).refuse(fmt::format("does not agree with {}", wanted.name));
      }
    }
  }

  void read_named(const InJson& named) {
    const Place place("named");
    // The entry must be present. Null is a regular value, which the writer uses when nothing
    // written refers to the water.
    const InJson& water = member(named, "well_water", place);
    // Once every draught of the well is drunk, the game has none left to save: the well gets
    // fresh water, as a new game has it.
    world().well_water = water.is_null() ? content::create_well_water(world())
                                         : ref<Item>(water, "an item", place.field("well_water"));
  }

  const InJson& root_;
  LoadedGame loaded_;
  // Keyed by the ids of the file. Pass 1 fills it; pass 3 replaces the null of each fight.
  std::unordered_map<std::int64_t, Loaded> by_id_;
  std::vector<std::unique_ptr<Area>> rooms_;  // until the record says which room is which
};

}  // namespace

// Names the entries that a record must hold. Built at the first call and kept for the life of the
// program, so the reference stays valid. The order follows the writer, but the reader looks for
// the names alone.
const std::vector<std::string>& record_entry_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"active_room",  "active_part", "world_number", "hero",
                                    "fights_count", "fights_dict", "active_fight", "spent_shrines",
                                    "hero_name",    "hero_descr",  "hero_status",  "hero_hp",
                                    "hero_str",     "hero_agi",    "hero_int",     "hero_xp"};
    for (const std::string_view slot : slot_entries) all.emplace_back(slot);
    // A room adds six names: one for itself, one for the visited mark and four for its sides. For
    // room 1 these are "r1", "r1_disc" and "r1_e_w" to "r1_e_n".
    for (std::int64_t code = 1; code <= room::count; ++code) all.push_back(room_entry(code));
    for (std::int64_t code = 1; code <= room::count; ++code) all.push_back(disc_entry(code));
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& side : side_entries) all.push_back(side_entry(code, side.suffix));
    }
    for (const DoorEntry& door : door_entries) all.emplace_back(door.entry);
    for (const ContainerEntry& container : container_entries) {
      // These endings must match those that the writer and check_fixtures_and_beings put after the
      // prefix, since nothing but the spelling ties them together.
      for (const std::string_view field : {"locked", "kr", "key", "content"}) {
        all.push_back(fmt::format("{}_{}", container.prefix, field));
      }
    }
    for (const BeingEntry& being : being_entries) {
      all.push_back(fmt::format("{}_status", being.prefix));
      all.push_back(fmt::format("{}_hp", being.prefix));
    }
    return all;
  }();
  return names;
}

void write_save(const Game& game, std::ostream& out) {
  // The whole text is made before a byte is written, so a SaveError leaves the stream untouched.
  const std::string data = Writer(game).save();
  // The limit that read_save applies, so a file too large to load is not written in the first
  // place.
  if (data.size() > max_save_bytes) {
    throw SaveError(
        fmt::format("the saved game would be {} bytes, more than a saved game holds", data.size()));
  }
  // Whether the bytes arrived shows in the state of the stream, which is left to the caller.
  out << data;
}

std::variant<LoadedGame, LoadFailure> read_save(std::istream& in) {
  std::string data;
  std::array<char, 64 * 1024> buffer{};
  // The last block is usually short, and read() then reports failure though it delivered bytes;
  // gcount() lets that block in. A file of 100000 bytes comes as 65536 and 34464, and the next
  // round ends with 0.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    data.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so an endless input holds at most one block more than the limit in
    // memory.
    if (data.size() > max_save_bytes) {
      return LoadFailure{
          fmt::format("The file is larger than any saved game (over {} bytes).", max_save_bytes)};
    }
  }
  // The end of the file also stops the loop and is no error; bad() is true only for a real failure
  // of the stream.
  if (in.bad()) return LoadFailure{"The file could not be read."};
  if (data.empty()) return LoadFailure{"The file is empty."};
  if (!nesting_within(data, max_save_nesting)) {
    return LoadFailure{"The file is not a saved game: it is nested deeper than any saved game."};
  }
  // Declared outside the try block because the reader goes on using it by reference after parsing.
  InJson root;
  try {
    root = InJson::parse(data);
  } catch (const InJson::parse_error& error) {
    return LoadFailure{"The file is not a saved game: " + parser_message(error)};
  } catch (const InJson::out_of_range& error) {
    // The parser throws this for a number too large for a double, such as 1e999, although the text
    // is well formed.
    return LoadFailure{"The file is not a saved game: " + parser_message(error)};
  }
  try {
    // A refusal destroys the reader on its way out, and with it the world and the rooms built so
    // far.
    return Reader(root).load();
  } catch (const LoadRefusal& refusal) {
    return LoadFailure{"The saved game is damaged: " + refusal.reason + "."};
  }
}

}  // namespace cellbound
