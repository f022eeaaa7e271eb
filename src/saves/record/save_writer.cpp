/*
 * Turns a running game into the text of a saved game and puts it on a stream once that text has
 * passed its checks. A Writer numbers the world's objects by address as they are first referred
 * to, encodes the record, and then encodes the table of objects, which can still grow as one
 * object leads to another. On the way it adds up how much wider the same values could be written
 * later. write_save hands that sum to the growth check, has the loader judge the finished bytes,
 * and writes them out last.
 */
#include "saves/record/save_writer.hpp"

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

#include "core/states.hpp"
#include "core/utf8.hpp"
#include "saves/checks/save_growth.hpp"
#include "saves/json/json_writing.hpp"
#include "saves/json/save_entries.hpp"
#include "saves/json/save_refusal.hpp"
#include "saves/json/saved_text.hpp"
#include "saves/record/save_reader.hpp"
#include "saves/save_record.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

using namespace saves;

// The record's entries in the order written, each on a line of its own.
using Record = std::vector<std::pair<std::string, JsonText>>;

// Holds the state of one save: the ids given so far and the slack. A second save() on the same
// Writer would find the ids already given but add the slack again, so each text gets a Writer of
// its own.
class Writer {
 public:
  // The view is kept by reference, so it must outlive the Writer.
  explicit Writer(const GameView& game) : game_(game) {}

  // How much wider than written the game could be written after play: see measure_save.
  std::size_t slack() const { return slack_; }
  // Like slack(), complete once save() has returned: until then encoding can still add to both.
  std::size_t objects() const { return objects_.size(); }

  // The whole file, laid out for a player to read: the top-level entries one to a line, each
  // object and each record entry on a line of its own. Objects are written as they are encoded,
  // so that only one of them is held as JSON at a time.
  std::string save() {
    const World& world = game_.world;
    const WorldInfo& info = game_.state;
    // The rooms come first, then the hero and the fights; everything else as it is reached.
    for (std::int64_t code = 1; code <= room::count; ++code) id_of(&world.room(code));
    id_of(world.hero);
    for (const auto& [number, fight] : info.fights_dict) id_of(fight);
    // Encoded before the table although it follows it in the file: an object first reached from
    // the record must be in objects_ before the loop below ends, or its id would stand for no
    // entry.
    const Record record = encode_record();

    std::string data;
    data.reserve(48 * 1024);
    data += "{\n \"format\": ";
    data += JsonText(save_format).text();
    data += ",\n \"version\": ";
    data += std::to_string(save_version);
    data += ",\n \"objects\": [";
    // The size is read again at each turn, so an object numbered while another is encoded gets its
    // turn as well, and the loop ends when the last one has led to nothing new. Objects that refer
    // to each other do not keep it going, since a second meeting yields the known id.
    for (std::size_t id = 0; id < objects_.size(); ++id) {  // grows while objects are encoded
      data += id == 0 ? "\n  " : ",\n  ";
      data += encode(objects_[id], static_cast<std::int64_t>(id)).text();
    }
    // This must follow the loop: ids_ now holds exactly the objects that have an entry in the
    // table. Calling ref on water that is not among them would give it an id with no entry behind
    // it.
    data += "\n ],\n \"named\": {\"well_water\": ";
    // Written only where the game has some: a loaded game gets fresh water otherwise.
    data += ids_.contains(world.well_water) ? ref(world.well_water).text() : "null";
    data += "},\n \"record\": {";
    const char* between = "\n  ";
    for (const auto& [name, value] : record) {
      data += between;
      between = ",\n  ";
      data += JsonText(name).text();
      data += ": ";
      data += value.text();
    }
    data += "\n }\n}\n";
    return data;
  }

 private:
  using Object = std::variant<const Area*, const Environmental*, const Creature*, const Item*,
                              const FightInstance*>;

  // Gives an object its id, numbering it at the first meeting. The id is the count of objects
  // before it, and both containers grow together, so objects_[id] is that object: with three
  // known, the next gets 3. Identity is the address, so two equal items have two ids. The pointer
  // must not be null, as it would be numbered too and encode would then dereference it.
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
  // The text widths count the two quotes: "North" is 5 letters and 2 quotes.
  static constexpr std::size_t widest_side = 7;     // "North"
  static constexpr std::size_t widest_lever = 7;    // "Right"
  static constexpr std::size_t widest_slot = 7;     // "Empty"

  // Passes the value through unchanged and adds to the slack what it lacks of the widest form. The
  // id 7 is one character against four, which adds 3. The test keeps the unsigned difference from
  // wrapping when the value is already that wide or wider.
  JsonText widest(JsonText value, std::size_t widest) {
    const std::size_t width = value.size();
    if (width < widest) slack_ += widest - width;
    return value;
  }

  // A reference to an object by its id.
  JsonText ref(Object object) { return widest(id_of(object), widest_id); }

  // A two-valued state, by its exact text.
  template <typename State>
  JsonText state(State value) {
    // The wider of the two texts counts, plus 2 for the quotes. With texts of 4 and 6 letters the
    // widest is 8, so the shorter one adds 2 and the longer one nothing.
    const std::size_t longest =
        std::max(format_as(State{false}).size(), format_as(State{true}).size());
    return widest(std::string(format_as(value)), longest + 2);
  }

  JsonText side(Side value) { return widest(side_name(value), widest_side); }

  // A text as the reader will take it back, or SaveError before anything is written.
  static JsonText text(const std::string& value, LineBreaks line_breaks = LineBreaks::Refused) {
    // No slack is counted here. A text that play can replace with a longer one has to go through
    // widest as well, as the slots and levers do.
    if (const std::optional<std::string> why = text_refusal(value, line_breaks))
      throw SaveError(*why);
    return value;
  }
  static JsonText lines(const std::string& value) { return text(value, LineBreaks::Allowed); }
  static JsonText name(const std::string& value) {
    if (const std::optional<std::string> why = name_refusal(value)) throw SaveError(*why);
    return value;
  }

  // A whole value is measured against the widest fraction too, since play can turn it into one.
  // 2.5 takes 3 characters and so adds 21.
  JsonText number(Number value) {
    if (value.is_whole()) return widest(value.as_whole(), widest_number);
    // JsonText would write an infinity or a NaN as null, which is no number to read back, so the
    // save stops here instead.
    if (!std::isfinite(value.as_double())) throw SaveError("a number is not finite");
    return widest(value.as_double(), widest_number);
  }
  JsonText whole(std::int64_t value) { return widest(value, widest_whole); }

  // JSON's null is four characters, as wide as widest_id, so a missing item needs no slack for the
  // reference that may replace it.
  JsonText item_or_null(const Item* item) { return item ? ref(item) : JsonText(nullptr); }

  // An entry is either a plain text, written as it is, or an object, written as its id and thereby
  // added to the table.
  JsonText entry(const Entry& value) {
    return std::visit(
        [&](const auto& held) -> JsonText {
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            return text(held);
          } else {
            return ref(held);
          }
        },
        value);
  }

  // A list of three entries has two commas; the one added to the slack makes three, so that an
  // item moving between lists can bring its comma along. An empty list adds nothing, as its first
  // entry needs no comma.
  JsonText side_list(const SideList& list) {
    JsonText out = JsonText::array();
    for (const Entry& value : list) out.push_back(entry(value));
    // An item that joins the list comes after a comma: counted as if every entry had one.
    if (!list.empty()) ++slack_;
    return out;
  }

  // An item is wider written as "Empty" once it leaves the slot.
  JsonText slot(const SlotContent& content) {
    // Calls id_of and not ref, which would count the width up to four before widest counts it up
    // to seven. The id 12 must add 5 in all, not 2 and then 5.
    if (const Item* item = item_in(content)) return widest(id_of(item), widest_slot);
    return widest(text(std::get<std::string>(content)), widest_slot);
  }

  JsonText item_list(const std::vector<Item*>& items) {
    JsonText out = JsonText::array();
    for (const Item* item : items) out.push_back(ref(item));
    return out;
  }

  // Names and positions are matched by index, so lever_names must keep the order of the positions.
  JsonText levers(const LeverMap& positions) {
    JsonText out = JsonText::object();
    for (std::size_t lever = 0; lever < lever_names.size(); ++lever) {
      out.add(lever_names[lever], widest(text(positions[lever]), widest_lever));
    }
    return out;
  }

  JsonText effect_map(const EffectMap& effect) {
    JsonText out = JsonText::array();
    for (const auto& [key, value] : effect)
      out.push_back(JsonText::array({text(key), number(value)}));
    return out;
  }

  // By value: the object table grows while an object is encoded.
  JsonText encode(Object object, std::int64_t id) {
    // The visit picks the encode_fields overload by the pointer type held, and that overload adds
    // its fields after the id. A new kind of object needs an alternative in Object and an overload
    // of its own.
    JsonText out = JsonText::object();
    out.add("id", widest(id, widest_id));
    std::visit([&](const auto* held) { encode_fields(*held, out); }, object);
    return out;
  }

  void encode_fields(const Area& room, JsonText& out) {
    out.add("type", "Area");
    out.add("name", text(room.name));
    out.add("code", whole(room.code));
    JsonText events = JsonText::object();
    // All sides are written here, those with an empty list too, while the shrines below appear
    // just for the sides the room's map holds.
    for (const Side side : all_sides) events.add(side_name(side), side_list(room.events[side]));
    out.add("events", std::move(events));
    JsonText shrines = JsonText::object();
    for (const auto& [side, shrine] : room.shrines) shrines.add(side_name(side), text(shrine));
    out.add("shrines", std::move(shrines));
    out.add("text", lines(room.text));
  }

  void encode_fields(const Environmental& fixture, JsonText& out) {
    const auto common = [&](std::string_view type) {
      out.add("type", type);
      out.add("kind", text(fixture.kind));
      out.add("description", text(fixture.description));
    };
    // Each cast below is dereferenced unchecked, so type() must name the fixture's real class.
    // There is no default: a new type without a case would be written with its id and nothing
    // else.
    switch (fixture.type()) {
      case FixtureType::Door: {
        const Door& door = *as<Door>(&fixture);
        common("Door");
        out.add("code", whole(door.code));
        out.add("room_a", ref(door.room_a));
        out.add("room_b", ref(door.room_b));
        out.add("part_room_a", side(door.part_room_a));
        out.add("part_room_b", side(door.part_room_b));
        out.add("locked", state(door.locked));
        // A key not met before gets its id here and is encoded later, when the loop in save()
        // reaches it.
        out.add("key", item_or_null(door.key));
        out.add("breakable", state(door.breakable));
        out.add("door_hp", number(door.door_hp));
        out.add("codelocked", state(door.codelocked));
        out.add("keycode", text(door.keycode));
        out.add("lever_act", door.lever_act ? levers(*door.lever_act) : JsonText(nullptr));
        return;
      }
      case FixtureType::Container: {
        const Container& container = *as<Container>(&fixture);
        common("Container");
        out.add("locked", state(container.locked));
        out.add("key_req", state(container.key_req));
        out.add("key", item_or_null(container.key));
        out.add("content", item_list(container.content));
        return;
      }
      case FixtureType::Decoration:
        common("Decoration");
        out.add("text", lines(as<Decoration>(&fixture)->text));
        return;
      case FixtureType::Mechanism: {
        const Mechanism& mechanism = *as<Mechanism>(&fixture);
        common("Mechanism");
        out.add("text", lines(mechanism.text));
        out.add("lever_pos", levers(mechanism.lever_pos));
        return;
      }
    }
  }

  void encode_fields(const Creature& being, JsonText& out) {
    out.add("type", "Creature");
    out.add("name", name(being.name));
    out.add("race", text(being.race));
    out.add("strength", whole(being.strength));
    out.add("agility", whole(being.agility));
    out.add("intelligence", whole(being.intelligence));
    out.add("profession", text(being.profession));
    out.add("experience", number(being.experience));
    out.add("call", text(being.call));
    out.add("description", text(being.description));
    out.add("weight", number(being.weight));
    out.add("encounter_text", lines(being.encounter_text));
    out.add("exp_before_fight", number(being.exp_before_fight));
    out.add("hitpoints", number(being.hitpoints));
    out.add("status", state(being.status));
    JsonText inventory = JsonText::object();
    // The items carried enter the table through these slots, so what a creature holds is saved
    // along with it.
    for (int place = 0; place < slot_count; ++place) {
      inventory.add(slot_names[place], slot(being.inventory[place]));
    }
    out.add("inventory", std::move(inventory));
  }

  void encode_fields(const Item& item, JsonText& out) {
    out.add("type", item.kind_name());
    out.add("kind", text(item.kind));
    out.add("level", whole(item.level));
    out.add("name", text(item.name));
    out.add("weight", number(item.weight));
    out.add("durability", whole(item.durability));
    out.add("description", text(item.description));
    // Two separate chains, so that an item can take fields from one branch of each. An item that
    // matches none has just the common fields above.
    if (const auto* weapon = as<Weapon>(&item)) {
      out.add("damage", whole(weapon->damage));
      out.add("hold", text(weapon->hold));
      out.add("weapon_range", text(weapon->weapon_range));
    } else if (const auto* shield = as<Shield>(&item)) {
      out.add("block_value", number(shield->block_value));
      out.add("block_chance", number(shield->block_chance));
      out.add("hold", text(shield->hold));
    } else if (const auto* piece = as<ArmorPiece>(&item)) {
      out.add("armor_value", number(piece->armor_value));
    }
    if (const auto* wearable = as<Wearable>(&item)) {
      out.add("effect", effect_map(wearable->effect));
      out.add("effect_text", text(wearable->effect_text));
    } else if (const auto* potion = as<Potion>(&item)) {
      out.add("effect", text(potion->effect));
      out.add("effect_value", number(potion->effect_value));
      out.add("effect_text", text(potion->effect_text));
    } else if (const auto* key = as<Key>(&item)) {
      out.add("container", text(key->container));
    } else if (const auto* readable = as<Readable>(&item)) {
      // Pages are pairs of number and text in an array, since the keys of a JSON object can only
      // be strings.
      JsonText pages = JsonText::array();
      for (const auto& [page, words] : readable->content)
        pages.push_back(JsonText::array({whole(page), lines(words)}));
      out.add("content", std::move(pages));
    }
  }

  void encode_fields(const FightInstance& fight, JsonText& out) {
    // A fight without such a name yet is written as false. The parameter hides the member function
    // of the same name, hence the qualified call.
    const auto outcome = [](const std::optional<std::string>& name) {
      return name ? Writer::name(*name) : JsonText(false);
    };
    out.add("type", "FightInstance");
    out.add("fighters", JsonText::array({ref(fight.fighters[0]), ref(fight.fighters[1])}));
    out.add("room", ref(fight.room));
    out.add("serialnumber", whole(fight.serialnumber));
    out.add("fighter_one", ref(fight.fighter_one));
    out.add("fighter_two", ref(fight.fighter_two));
    out.add("winner", outcome(fight.winner));
    out.add("looser", outcome(fight.looser));
    out.add("turns", whole(fight.turns));
  }

  // Builds the flat list of named values that repeats much of what the objects hold.
  // check_record_agrees compares those repeated values with the world at loading, so an entry's
  // name, source and form must change in both places. Both copies count towards the slack, because
  // both get wider when the value does.
  Record encode_record() {
    const World& world = game_.world;
    const WorldInfo& info = game_.state;
    const Creature& hero = *world.hero;
    Record record;
    record.emplace_back("active_room", ref(info.active_room));
    record.emplace_back("active_part", side(info.active_part));
    record.emplace_back("world_number", whole(info.world_number));
    record.emplace_back("hero", ref(&hero));
    record.emplace_back("fights_count", whole(info.fights_count));
    JsonText fights = JsonText::array();
    // Pairs again, as the fights are keyed by number. Their ids were given at the start of save().
    for (const auto& [number, fight] : info.fights_dict) {
      fights.push_back(JsonText::array({whole(number), ref(fight)}));
    }
    record.emplace_back("fights_dict", std::move(fights));
    // No fight in progress ("false") is the wider.
    record.emplace_back("active_fight",
                        info.active_fight ? widest(id_of(info.active_fight), 5) : JsonText(false));
    JsonText shrines = JsonText::array();
    for (const std::string& shrine : info.spent_shrines) shrines.push_back(text(shrine));
    record.emplace_back("spent_shrines", std::move(shrines));

    record.emplace_back("hero_name", text(hero.name));
    record.emplace_back("hero_descr", text(hero.description));
    record.emplace_back("hero_status", state(hero.status));
    record.emplace_back("hero_hp", number(hero.hitpoints));
    record.emplace_back("hero_str", whole(hero.strength));
    record.emplace_back("hero_agi", whole(hero.agility));
    record.emplace_back("hero_int", whole(hero.intelligence));
    record.emplace_back("hero_xp", number(hero.experience));
    // The index is shared by slot_entries, slot_names and the inventory, so all three must keep
    // one order.
    for (int place = 0; place < slot_count; ++place) {
      record.emplace_back(std::string(slot_entries[place]), slot(hero.inventory[place]));
    }

    for (std::int64_t code = 1; code <= room::count; ++code)
      record.emplace_back(room_entry(code), ref(&world.room(code)));
    // Rooms count from 1 and the flags from 0: room 1 is r[0].
    for (std::int64_t code = 1; code <= room::count; ++code) {
      record.emplace_back(disc_entry(code),
                          bool{game_.visited.r[static_cast<std::size_t>(code - 1)]});
    }
    for (std::int64_t code = 1; code <= room::count; ++code) {
      for (const SideEntry& side : side_entries) {
        record.emplace_back(side_entry(code, side.suffix),
                            side_list(world.room(code).events[side.side]));
      }
    }

    for (const DoorEntry& wanted : door_entries) {
      const Door* door = find_door(world, wanted.code);
      // A door, container or being that the record must name but the world lacks ends the save
      // with SaveError, before any part of the file's text is put together.
      if (!door) throw SaveError(fmt::format("no door of code {}", wanted.code));
      record.emplace_back(std::string(wanted.entry), state(door->locked));
    }
    for (const ContainerEntry& wanted : container_entries) {
      const Container* container = find_container(world, wanted);
      if (!container) throw SaveError(fmt::format("no {} in room {}", wanted.kind, wanted.room));
      record.emplace_back(fmt::format("{}_locked", wanted.prefix), state(container->locked));
      record.emplace_back(fmt::format("{}_kr", wanted.prefix), state(container->key_req));
      record.emplace_back(fmt::format("{}_key", wanted.prefix), item_or_null(container->key));
      record.emplace_back(fmt::format("{}_content", wanted.prefix), item_list(container->content));
    }
    for (const BeingEntry& wanted : being_entries) {
      const Creature* being = find_being(world, wanted);
      if (!being) throw SaveError(fmt::format("no {} in room {}", wanted.name, wanted.room));
      record.emplace_back(fmt::format("{}_status", wanted.prefix), state(being->status));
      record.emplace_back(fmt::format("{}_hp", wanted.prefix), number(being->hitpoints));
    }
    return record;
  }

  const GameView& game_;
  // The index of an object is its id.
  std::vector<Object> objects_;
  // Keyed by address, so the world's objects must stay where they are while the save is encoded.
  std::unordered_map<const void*, std::int64_t> ids_;
  std::size_t slack_ = 0;
};

}  // namespace

namespace saves {

WrittenSize measure_save(const GameView& game) {
  Writer writer(game);
  // save() runs in a statement of its own, as the slack and the count of objects are complete only
  // after it.
  const std::size_t bytes = writer.save().size();
  return {bytes, writer.slack(), writer.objects()};
}

std::string encode_save(const GameView& game) { return Writer(game).save(); }

}  // namespace saves

void write_save(const Game& game, std::ostream& out, const SaveOptions& options) {
  const GameView view{*game.world, game.state, game.visited};
  Writer writer(view);
  std::string data = writer.save();
  // What the reader would refuse is not written: play can still outgrow a saved game, by
  // carrying the well's water off draught after draught. The reason is said of the game.
  try {
    // Measured on the text as encoded, before change_bytes can alter its length.
    check_room_to_grow(view, {data.size(), writer.slack(), writer.objects()});
  } catch (const SaveRefusal& refusal) {
    throw SaveError(refusal.reason);
  }
  // Runs ahead of the load check, so that the altered bytes are the ones judged and written.
  if (options.change_bytes) options.change_bytes(data);
  // The loader itself is the judge of what loads: the bytes that would be written are read back
  // as a load would read them.
  if (const std::optional<std::string> refusal = load_refusal(data)) {
    throw SaveError(fmt::format("the file would not load again ({})", *refusal));
  }
  // The stream is first touched here, so a save refused above leaves it as it was.
  out << data;
}

}  // namespace cellbound
