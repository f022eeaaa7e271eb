/*
 * Turns a game in play into the text of a saved game and lets it out only after a trial load.
 * Writer gives an object its id when it is first referred to, encodes the record, then encodes the
 * objects one by one while their table may still grow. As it encodes, it adds up how much wider
 * the values could become, which the check for room to grow needs. write_save runs the encoding,
 * that check and the trial load in this order and touches the stream last; measure_save and
 * encode_save stop after the encoding.
 */
#include <algorithm>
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
#include "saves/json_reading.hpp"
#include "saves/save_entries.hpp"
#include "saves/save_growth.hpp"
#include "saves/save_record.hpp"
#include "saves/save_writer.hpp"
#include "saves/saved_text.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

using namespace saves;

// Written in the order given, so that a player who opens the file reads it in the game's order.
using OutJson = nlohmann::ordered_json;

// One Writer serves one call of save(): the ids and the slack are never reset, so a second call
// would count the slack twice. slack() and objects() have their final values only once save() has
// returned.
class Writer {
 public:
  // Only a reference to the view is kept, so the view, and the world and state it refers to, must
  // outlive the Writer.
  explicit Writer(const GameView& game) : game_(game) {}

  // How much wider than written the game could be written after play: see measure_save.
  std::size_t slack() const { return slack_; }
  std::size_t objects() const { return objects_.size(); }

  // The whole file, laid out for a player to read: the top-level entries one to a line, each
  // object and each record entry on a line of its own. Objects are written as they are encoded,
  // so that only one of them is held as JSON at a time.
  std::string save() {
    const World& world = game_.world;
    const WorldInfo& info = game_.state;
    // The rooms come first, then the hero and the fights; everything else as it is reached.
    for (std::int64_t code = 1; code <= room::count; ++code) id_of(&world.room(code));
    // Ids are handed out from 0 in order of first mention. With the rooms at 0 to room::count - 1,
    // the hero gets room::count, and the order of these calls decides the numbers in the file.
    id_of(world.hero);
    for (const auto& [number, fight] : info.fights_dict) id_of(fight);
    // The record is encoded first though it stands last in the file. Its references can give ids
    // to objects not met before, and those must be in the table before the loop below ends.
    const OutJson record = encode_record();

    std::string data;
    data.reserve(48 * 1024);
    data += "{\n \"format\": ";
    data += OutJson(save_format).dump();
    data += ",\n \"version\": ";
    data += std::to_string(save_version);
    data += ",\n \"objects\": [";
    // The size is read anew on each turn: a door first met while its room is encoded is appended
    // to the table and written later in this same loop. The loop ends because an address is added
    // only once.
    for (std::size_t id = 0; id < objects_.size(); ++id) {  // grows while objects are encoded
      data += id == 0 ? "\n  " : ",\n  ";
      data += encode(objects_[id], static_cast<std::int64_t>(id)).dump();
    }
    // This has to follow the object loop, which may be the first to reach the water. Asking the
    // table before calling ref matters too: ref would give unlisted water a new id after the list
    // of objects is already closed. "null" needs no slack, being as wide as a four-digit id.
    data += "\n ],\n \"named\": {\"well_water\": ";
    // Written only where the game has some: a loaded game gets fresh water otherwise.
    data += ids_.contains(world.well_water) ? ref(world.well_water).dump() : "null";
    data += "},\n \"record\": {";
    // The first entry gets only a line break and each later one a comma before it, so no comma is
    // left after the last.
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

  // The id is the table's size before the insertion, so it equals the object's index in objects_,
  // and save() relies on that when it numbers the objects. Identity is the address, taken from the
  // variant's own pointer type, so that an object reached through pointers to different derived
  // types is still found as one.
  std::int64_t id_of(Object object) {
    const void* address = std::visit([](auto* p) { return static_cast<const void*>(p); }, object);
    const auto [found, added] = ids_.try_emplace(address, static_cast<std::int64_t>(ids_.size()));
    if (added) objects_.push_back(object);
    return found->second;
  }

  // Play changes numbers, states, references and slots, and each may be written wider then:
  // the slack counts how much, from each value's width now to the widest it can take.
  static constexpr std::size_t widest_number = 24;  // -2.2250738585072014e-308
  static constexpr std::size_t widest_whole = 20;   // -9223372036854775808
  static constexpr std::size_t widest_id = 4;       // a game holds fewer than 10,000 objects
  static constexpr std::size_t widest_side = 7;     // "North"
  static constexpr std::size_t widest_lever = 7;    // "Right"
  static constexpr std::size_t widest_slot = 7;     // "Empty"

  // Measures the value as it will stand in the file, quotes included, and returns it unchanged.
  // The number 45 takes 2 characters, so against a widest of 24 it adds 22 to the slack; a value
  // already at or beyond the widest adds nothing.
  OutJson widest(OutJson value, std::size_t widest) {
    const std::size_t width = value.dump().size();
    if (width < widest) slack_ += widest - width;
    return value;
  }

  // A reference to an object by its id.
  OutJson ref(Object object) { return widest(id_of(object), widest_id); }

  // A two-valued state, by its exact text.
  template <typename State>
  OutJson state(State value) {
    // Both texts of the state are measured, so the slack covers a change in either direction. The
    // 2 added below is for the quotes that dump() puts around a text.
    const std::size_t longest =
        std::max(format_as(State{false}).size(), format_as(State{true}).size());
    return widest(std::string(format_as(value)), longest + 2);
  }

  OutJson side(Side value) { return widest(side_name(value), widest_side); }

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

  // A whole value is written without a decimal point and a real one as a real, which keeps the
  // kind for the reader. Both are counted up to 24 characters, as a Number can hold either. The
  // finite check is needed because the JSON library writes infinity and NaN as null.
  OutJson number(Number value) {
    if (value.is_whole()) return widest(value.as_whole(), widest_number);
    if (!std::isfinite(value.as_double())) throw SaveError("a number is not finite");
    return widest(value.as_double(), widest_number);
  }
  OutJson whole(std::int64_t value) { return widest(value, widest_whole); }

  // An absent item is written as null, which is four characters like the widest id, so it needs no
  // slack for an item put there later.
  OutJson item_or_null(const Item* item) { return item ? ref(item) : OutJson(nullptr); }

  // The kind of JSON value tells the two cases apart: a text entry becomes a string, an object
  // becomes its id as a number. The ref here is how many objects first enter the table.
  OutJson entry(const Entry& value) {
    return std::visit(
        [&](const auto& held) -> OutJson {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            return text(held);
          } else {
            return ref(held);
          }
        },
        value);
  }

  // The list [3,8] has one comma for two entries; the extra byte of slack makes it two, one for
  // each entry.
  OutJson side_list(const SideList& list) {
    OutJson out = OutJson::array();
    for (const Entry& value : list) out.push_back(entry(value));
    // An item that joins the list comes after a comma: counted as if every entry had one.
    if (!list.empty()) ++slack_;
    return out;
  }

  // An item is wider written as "Empty" once it leaves the slot.
  OutJson slot(const SlotContent& content) {
    // An item with id 41 takes 2 characters and adds 5 to the slack, up to the 7 of "Empty" with
    // its quotes. Content that is not an item must be a text, or std::get throws.
    if (const Item* item = item_in(content)) return widest(id_of(item), widest_slot);
    return widest(text(std::get<std::string>(content)), widest_slot);
  }

  OutJson item_list(const std::vector<Item*>& items) {
    OutJson out = OutJson::array();
    for (const Item* item : items) out.push_back(ref(item));
    return out;
  }

  // Positions are matched to names by index alone, so the lever map and lever_names must keep the
  // same order. A position of four letters takes 6 characters with its quotes and adds 1 to the
  // slack.
  OutJson levers(const LeverMap& positions) {
    OutJson out = OutJson::object();
    for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
      out[std::string(lever_names[lever])] = widest(text(positions[lever]), widest_lever);
    }
    return out;
  }

  // Each effect becomes a pair [key, value] in a list, in the order the map gives them.
  OutJson effect_map(const EffectMap& effect) {
    OutJson out = OutJson::array();
    for (const auto& [key, value] : effect)
      out.push_back(OutJson::array({text(key), number(value)}));
    return out;
  }

  // By value: the object table grows while an object is encoded.
  OutJson encode(Object object, std::int64_t id) {
    OutJson out = OutJson::object();
    out["id"] = widest(id, widest_id);
    // The pointer type held in the variant picks the encode_fields overload, which adds "type" and
    // the rest after the id. Any ref made there may add further objects to the table.
    std::visit([&](const auto* held) { encode_fields(*held, out); }, object);
    return out;
  }

  void encode_fields(const Area& room, OutJson& out) {
    out["type"] = "Area";
    out["name"] = text(room.name);
    out["code"] = whole(room.code);
    // The events of the four sides lead from a room to what stands in it, so walking them brings
    // objects that nothing else has named yet into the table.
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
    // Every case writes its own type through common and returns. There is no default, so a new
    // FixtureType needs a case here, or its objects would be written with nothing but an id.
    switch (fixture.type()) {
      case FixtureType::Door: {
        const Door& door = *as<Door>(&fixture);
        common("Door");
        out["code"] = whole(door.code);
        out["room_a"] = ref(door.room_a);
        out["room_b"] = ref(door.room_b);
        out["part_room_a"] = side(door.part_room_a);
        out["part_room_b"] = side(door.part_room_b);
        out["locked"] = state(door.locked);
        out["key"] = item_or_null(door.key);
        out["breakable"] = state(door.breakable);
        out["door_hp"] = number(door.door_hp);
        out["codelocked"] = state(door.codelocked);
        out["keycode"] = text(door.keycode);
        // A door without a lever combination has null here, which differs from a combination whose
        // positions are all written out.
        out["lever_act"] = door.lever_act ? levers(*door.lever_act) : OutJson(nullptr);
        return;
      }
      case FixtureType::Container: {
        const Container& container = *as<Container>(&fixture);
        common("Container");
        out["locked"] = state(container.locked);
        out["key_req"] = state(container.key_req);
        out["key"] = item_or_null(container.key);
        out["content"] = item_list(container.content);
        return;
      }
      case FixtureType::Decoration:
        common("Decoration");
        out["text"] = lines(as<Decoration>(&fixture)->text);
        return;
      case FixtureType::Mechanism: {
        const Mechanism& mechanism = *as<Mechanism>(&fixture);
        common("Mechanism");
        out["text"] = lines(mechanism.text);
        out["lever_pos"] = levers(mechanism.lever_pos);
        return;
      }
    }
  }

  void encode_fields(const Creature& being, OutJson& out) {
    out["type"] = "Creature";
    out["name"] = name(being.name);
    out["race"] = text(being.race);
    out["strength"] = whole(being.strength);
    out["agility"] = whole(being.agility);
    out["intelligence"] = whole(being.intelligence);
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
    // slot_names, slot_entries and the inventory share one index, so the three must stay in the
    // same order.
    for (int place = 0; place < slot_count; ++place) {
      inventory[std::string(slot_names[place])] = slot(being.inventory[place]);
    }
    out["inventory"] = std::move(inventory);
  }

  void encode_fields(const Item& item, OutJson& out) {
    out["type"] = item.kind_name();
    out["kind"] = text(item.kind);
    out["level"] = whole(item.level);
    out["name"] = text(item.name);
    out["weight"] = number(item.weight);
    out["durability"] = whole(item.durability);
    out["description"] = text(item.description);
    // The two chains of tests are separate on purpose of the data: an item that matches in both,
    // by its damage or armor fields and again as a Wearable, gets the fields of both.
    if (const auto* weapon = as<Weapon>(&item)) {
      out["damage"] = whole(weapon->damage);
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
      // "effect" is a text for a potion but a list of pairs for a wearable, so its shape depends
      // on the item's type.
      out["effect"] = text(potion->effect);
      out["effect_value"] = number(potion->effect_value);
      out["effect_text"] = text(potion->effect_text);
    } else if (const auto* key = as<Key>(&item)) {
      out["container"] = text(key->container);
    } else if (const auto* readable = as<Readable>(&item)) {
      // Pages are pairs of number and words, since a JSON object could only have texts as keys.
      OutJson pages = OutJson::array();
      for (const auto& [page, words] : readable->content)
        pages.push_back(OutJson::array({whole(page), lines(words)}));
      out["content"] = std::move(pages);
    }
  }

  void encode_fields(const FightInstance& fight, OutJson& out) {
    // A fight without a winner or looser has false in that place, and a name is held to the same
    // rule as a being's own name.
    const auto outcome = [](const std::optional<std::string>& name) {
      return name ? Writer::name(*name) : OutJson(false);
    };
    out["type"] = "FightInstance";
    out["fighters"] = OutJson::array({ref(fight.fighters[0]), ref(fight.fighters[1])});
    out["room"] = ref(fight.room);
    out["serialnumber"] = whole(fight.serialnumber);
    out["fighter_one"] = ref(fight.fighter_one);
    out["fighter_two"] = ref(fight.fighter_two);
    out["winner"] = outcome(fight.winner);
    out["looser"] = outcome(fight.looser);
    out["turns"] = whole(fight.turns);
  }

  // The record repeats by name values that the objects also hold, such as hitpoints and locks, so
  // a field written in both places has to be read from the same source. Entries keep the order in
  // which they are first assigned, and assigning a name twice would replace its value rather than
  // add an entry.
  OutJson encode_record() {
    const World& world = game_.world;
    const WorldInfo& info = game_.state;
    const Creature& hero = *world.hero;
    OutJson record = OutJson::object();
    record["active_room"] = ref(info.active_room);
    record["active_part"] = side(info.active_part);
    record["world_number"] = whole(info.world_number);
    record["hero"] = ref(&hero);
    record["fights_count"] = whole(info.fights_count);
    OutJson fights = OutJson::array();
    for (const auto& [number, fight] : info.fights_dict) {
      fights.push_back(OutJson::array({whole(number), ref(fight)}));
    }
    record["fights_dict"] = std::move(fights);
    // No fight in progress ("false") is the wider.
    record["active_fight"] =
        info.active_fight ? widest(id_of(info.active_fight), 5) : OutJson(false);
    OutJson shrines = OutJson::array();
    for (const std::string& shrine : info.spent_shrines) shrines.push_back(text(shrine));
    record["spent_shrines"] = std::move(shrines);

    // The name is checked here only as a text; the stricter path through name() is taken when the
    // hero's own object is encoded.
    record["hero_name"] = text(hero.name);
    record["hero_descr"] = text(hero.description);
    record["hero_status"] = state(hero.status);
    record["hero_hp"] = number(hero.hitpoints);
    record["hero_str"] = whole(hero.strength);
    record["hero_agi"] = whole(hero.agility);
    record["hero_int"] = whole(hero.intelligence);
    record["hero_xp"] = number(hero.experience);
    for (int place = 0; place < slot_count; ++place) {
      record[std::string(slot_entries[place])] = slot(hero.inventory[place]);
    }

    for (std::int64_t code = 1; code <= room::count; ++code)
      record[room_entry(code)] = ref(&world.room(code));
    // Room codes start at 1 and the visited flags at 0, so the flag of room 1 is r[0].
    for (std::int64_t code = 1; code <= room::count; ++code) {
      record[disc_entry(code)] = game_.visited.r[static_cast<std::size_t>(code - 1)];
    }
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& side : side_entries) {
        record[side_entry(code, side.suffix)] = side_list(world.room(code).events[side.side]);
      }
    }

    // The doors are looked up by code in the world, and one that cannot be found stops the save
    // with a SaveError, since its entry could not be filled.
    for (const DoorEntry& wanted : door_entries) {
      const Door* door = find_door(world, wanted.code);
      if (!door) throw SaveError(fmt::format("no door of code {}", wanted.code));
      record[std::string(wanted.entry)] = state(door->locked);
    }
    // Each container fills four entries from its prefix: a prefix p gives p_locked, p_kr, p_key
    // and p_content.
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

  const GameView& game_;
  // Position in this list is the object's id; ids_ maps the address back to it, and id_of extends
  // both together.
  std::vector<Object> objects_;
  std::unordered_map<const void*, std::int64_t> ids_;
  std::size_t slack_ = 0;
};

}  // namespace

namespace saves {

WrittenSize measure_save(const GameView& game) {
  Writer writer(game);
  // The encoding must run before the slack and the number of objects are read, as both are
  // gathered while it runs.
  const std::size_t bytes = writer.save().size();
  return {bytes, writer.slack(), writer.objects()};
}

std::string encode_save(const GameView& game) { return Writer(game).save(); }

}  // namespace saves

// The game must have a world, which is dereferenced at once. A SaveError from any step leaves the
// stream untouched.
void write_save(const Game& game, std::ostream& out, const SaveOptions& options) {
  const GameView view{*game.world, game.state, game.visited};
  Writer writer(view);
  std::string data = writer.save();
  // What the reader would refuse is not written: play can still outgrow a saved game, by
  // carrying the well's water off draught after draught. The reason is said of the game.
  try {
    // The size is taken before the hook below can change the bytes, so this check judges the game
    // as encoded, not the changed text.
    check_room_to_grow(view, {data.size(), writer.slack(), writer.objects()});
  } catch (const SaveRefusal& refusal) {
    throw SaveError(refusal.reason);
  }
  if (options.change_bytes) options.change_bytes(data);
  // The loader itself is the judge of what loads: the bytes that would be written are read back
  // as a load would read them.
  if (const std::optional<std::string> refusal = load_refusal(data)) {
    throw SaveError(fmt::format("the file would not load again ({})", *refusal));
  }
  // Whether the bytes were taken is left in the state of the stream, for the caller to look at.
  out << data;
}

}  // namespace cellbound
