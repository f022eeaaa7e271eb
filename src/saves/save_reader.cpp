/*
 * Turns the bytes of a saved game into a finished LoadedGame, or into a reason why they are
 * refused. The bytes are parsed to JSON, and one Reader then builds the game in passes: objects
 * with their own values, the references between them, the fights, the record of where the game
 * stands, and last the checks on the whole. The passes share a table that finds an object by its
 * id, so each pass relies on the ones before it. A refusal deep inside is thrown as SaveRefusal
 * and becomes a returned value in decode, which both load_bytes and read_save go through.
 */
#include <algorithm>
#include <array>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "content/catalogue.hpp"
#include "core/states.hpp"
#include "saves/domain_checks.hpp"
#include "saves/json_reading.hpp"
#include "saves/save_checks.hpp"
#include "saves/save_entries.hpp"
#include "saves/save_limits.hpp"
#include "saves/save_objects.hpp"
#include "saves/save_parser.hpp"
#include "saves/save_record.hpp"
#include "saves/save_writer.hpp"
#include "world/entry.hpp"

namespace cellbound {

namespace {

using namespace saves;

// The effects that the game gives as fractions: 0.1 is 10 %.
constexpr std::array<std::string_view, 4> fraction_effects = {"incr_hp", "incr_initiative",
                                                              "incr_lifesteal", "incr_xp"};

// Field readers for the object being created.
struct Fields {
  // Both members are references, so a Fields may live no longer than the JSON object and the place
  // it was made from. The functions here keep it as a local variable.
  const InJson& json;
  const Place& place;
  const InJson& operator[](std::string_view key) const { return member(json, key, place); }
  Place at(std::string_view key) const { return place.field(key); }
  std::string text(std::string_view key) const { return saves::text((*this)[key], at(key)); }
  // A text that may break into lines, as the game's own texts of its kind do.
  std::string lines(std::string_view key) const {
    return saves::text((*this)[key], at(key), LineBreaks::Allowed);
  }
  std::int64_t whole(std::string_view key, std::int64_t low, std::int64_t high) const {
    return saves::whole((*this)[key], low, high, at(key));
  }
  // The bound defaults to max_amount. Fields with a range of their own must pass it: door_hp,
  // experience and hitpoints, and armor_value with a narrower one.
  Number number(std::string_view key, std::int64_t bound = max_amount) const {
    return saves::number((*this)[key], bound, at(key));
  }
  // State is deduced from the parser and from both states, so all three must agree: parse_yes_no
  // goes with YesNo::Yes and YesNo::No, and a mix with LockState does not compile.
  template <typename State>
  State state(std::string_view key, std::optional<State> (*parse)(std::string_view), State first,
              State second) const {
    return saves::state((*this)[key], parse, first, second, at(key));
  }
  Side side(std::string_view key) const { return saves::side((*this)[key], at(key)); }
};

// Good for one load: load moves the finished game out and read_rooms empties rooms_, so a second
// call would start from used-up members.
class Reader {
 public:
  explicit Reader(const InJson& root) : root_(root) {}

  LoadedGame load() {
    // The format is checked before the version, so that a file of another kind is told apart from
    // a saved game of a version this game does not read.
    const Place top("the file");
    object(root_, top);
    const std::string format = text(member(root_, "format", top), top.field("format"));
    if (format != save_format) top.field("format").refuse("not a cellbound saved game");
    const std::int64_t version =
        whole(member(root_, "version", top), 0, max_count, top.field("version"));
    // Only the very same version is read. An older one is refused just as a newer one is, for
    // nothing here converts between versions.
    if (version != save_version) {
      top.field("version").refuse(
          fmt::format("version {} is unknown (this game reads {})", version, save_version));
    }
    // The world has to exist before pass 1, because fixtures, beings and items are added to it as
    // they are created.
    loaded_.world = std::make_unique<World>();
    create_objects(list(member(root_, "objects", top), top.field("objects")));
    link_objects();
    // The fights come after link_objects, so that the beings they are built from already have
    // their inventories, and before read_record, which looks fights up in the table.
    create_fights();
    const InJson& record = object(member(root_, "record", top), top.field("record"));
    read_record(record);
    name_objects();
    read_named(object(member(root_, "named", top), top.field("named")));
    // The checks come last because they look at the game as a whole: by now the rooms, the hero,
    // the fights, the named doors and the well water are all in place.
    check_record_agrees(record, objects_, loaded_);
    check_reachable(loaded_);
    check_play_domains(loaded_, objects_);
    check_room_to_grow(loaded_);
    // A member is not moved by a plain return, hence the explicit move. The world itself stays
    // where it is on the heap, so the pointers between its objects still hold.
    return std::move(loaded_);
  }

 private:
  World& world() { return *loaded_.world; }

  // Pass 1: every object with its own values; references come in pass 2.
  void create_objects(const InJson& objects) {
    const Place place("objects");
    for (std::size_t index = 0; index < objects.size(); ++index) {
      // Until the id is known, a complaint can only name the position in the list. After that the
      // place becomes "object 12", and with the type read, "object 12 (Door)".
      const InJson& json = object(objects[index], place.at(index));
      const std::int64_t id =
          whole(member(json, "id", place.at(index)), 0, max_count, place.at(index).field("id"));
      const Place here(fmt::format("object {}", id));
      const std::string type = text(member(json, "type", here), here.field("type"));
      const Place typed(fmt::format("object {} ({})", id, shown(type)));
      // An empty field list is how an unknown type shows. What comes after this check, create
      // above all, counts on the type being a known one.
      const auto fields = fields_of(type);
      if (fields.empty()) typed.refuse(fmt::format("unknown type {}", quoted_text(type)));
      // This loop finds only fields too many. A field that is missing comes to light when the code
      // that needs it reads it.
      for (const auto& [key, value] : json.items()) {
        if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
          typed.refuse(fmt::format("a {} has no field '{}'", type, key));
        }
      }
      // The table keeps the JSON and the place beside the object, since passes 2 and 3 go back to
      // them for the references. A new field that refers to another object belongs in those
      // passes, not in create.
      objects_.add(id, create(type, json, typed), json, typed);
    }
  }

  LoadedObject create(const std::string& type, const InJson& json, const Place& place) {
    if (type == "Area") return create_room(json, place);
    if (type == "Door" || type == "Container" || type == "Decoration" || type == "Mechanism") {
      return create_fixture(type, json, place);
    }
    if (type == "Creature") return create_being(json, place);
    // The cast gives the entry its type: a bare nullptr would not say which kind of pointer is
    // meant. create_fights finds its entries by that type and replaces the null, so a fight must
    // not be looked up before then.
    if (type == "FightInstance") return static_cast<FightInstance*>(nullptr);  // pass 3
    // The result is used without a test, so each type with a field list that is not handled above
    // must be the name of an item type. A new type that is no item needs its own branch before
    // this line.
    return create_item(*item_type_by_name(type), json, place);
  }

  Area* create_room(const InJson& json, const Place& place) {
    const Fields f{json, place};
    auto room = std::make_unique<Area>();
    room->name = f.text("name");
    room->code = f.whole("code", 1, room::count);
    room->text = f.lines("text");
    const Place shrines_at = f.at("shrines");
    const InJson& shrines = object(f["shrines"], shrines_at);
    for (const auto& [side_text, shrine] : shrines.items()) {
      const Place at = shrines_at.field(side_text);
      room->shrines[*side_by_name(side_text)] = saves::text(shrine, at);
    }
    // The world does not own the rooms yet; read_rooms hands them over in the order of their
    // codes. The pointer returned here outlasts that move, as only the ownership changes hands.
    rooms_.push_back(std::move(room));
    return rooms_.back().get();
  }

  LeverMap levers(const InJson& value, const Place& place) {
    object(value, place);
    LeverMap positions;
    // Positions are stored by the index in lever_names, not by the order in the file. A door's
    // lever_act and the mechanism's lever_pos both come through here, so the same index means the
    // same lever in both.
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
      // A null lever_act leaves the optional empty, which is different from a map of positions:
      // the door then has no lever setting at all.
      if (!f["lever_act"].is_null()) lever_act = levers(f["lever_act"], f.at("lever_act"));
      // The null pointers stand for the two rooms and the key. They may be objects further down in
      // the file, so link_objects fills them in.
      return world().add_fixture<Door>(
          std::move(kind), f.whole("code", 0, max_amount), nullptr, nullptr, f.side("part_room_a"),
          f.side("part_room_b"), f.state("locked", parse_yes_no, YesNo::Yes, YesNo::No), nullptr,
          std::move(description), f.state("breakable", parse_yes_no, YesNo::Yes, YesNo::No),
          f.number("door_hp", max_door_hp),
          f.state("codelocked", parse_yes_no, YesNo::Yes, YesNo::No), f.text("keycode"),
          std::move(lever_act));
    }
    if (type == "Container") {
      // The key and the content start out empty for the same reason as a door's references.
      return world().add_fixture<Container>(
          std::move(kind),
          f.state("locked", parse_lock_state, LockState::Locked, LockState::Unlocked),
          f.state("key_req", parse_yes_no, YesNo::Yes, YesNo::No), nullptr, std::vector<Item*>{},
          std::move(description));
    }
    if (type == "Decoration") {
      return world().add_fixture<Decoration>(std::move(kind), std::move(description),
                                             f.lines("text"));
    }
    // create passes on four type names, and three of them have returned by now, so this is a
    // Mechanism.
    auto* mechanism =
        world().add_fixture<Mechanism>(std::move(kind), std::move(description), f.lines("text"));
    mechanism->lever_pos = levers(f["lever_pos"], f.at("lever_pos"));
    return mechanism;
  }

  Creature* create_being(const InJson& json, const Place& place) {
    const Fields f{json, place};
    auto being = std::make_unique<Creature>(
        saves::name(f["name"], f.at("name")), f.text("race"),
        f.whole("strength", -max_amount, max_amount), f.whole("agility", -max_amount, max_amount),
        f.whole("intelligence", -max_amount, max_amount), f.text("profession"),
        f.number("experience", max_experience), f.text("call"), f.text("description"),
        f.number("weight"), f.lines("encounter_text"));
    being->exp_before_fight = f.number("exp_before_fight", max_experience);
    being->hitpoints = f.number("hitpoints", max_hitpoints);
    being->status = f.state("status", parse_life, Life::Alive, Life::Dead);
    // The inventory is only checked to be an object here, for its items may not exist yet.
    // link_objects relies on this check and reads the slots without repeating it.
    object(f["inventory"], f.at("inventory"));
    return world().add_being(std::move(being));
  }

  EffectMap effect_map(const InJson& value, const Place& place) {
    EffectMap effect;
    list(value, place);
    // The length is checked before anything is stored. It also keeps the sums below small: 64
    // values of at most 1'000'000 come to 64'000'000.
    if (value.size() > max_effects) {
      place.refuse(
          fmt::format("{} effects, more than an item holds ({})", value.size(), max_effects));
    }
    for (std::size_t index = 0; index < value.size(); ++index) {
      const Place at = place.at(index);
      const InJson& pair = list(value[index], at);
      if (pair.size() != 2) at.refuse("expected a key and a value");
      effect.emplace_back(saves::text(pair[0], at), number(pair[1], max_amount, at));
    }
    // What a worn item adds to a being is the sum of its effects of a key.
    std::map<std::string_view, Number> sums;
    // One key may stand in several pairs, each within its bound, so the sum needs a check of its
    // own. The keys of sums are views into the strings of effect, so effect must not change while
    // sums is in use.
    for (const auto& [key, value] : effect) sums[key] += value;
    for (const auto& [key, sum] : sums) {
      const bool fraction = std::find(fraction_effects.begin(), fraction_effects.end(), key) !=
                            fraction_effects.end();
      const std::int64_t bound = fraction ? max_fraction_effect : max_amount;
      // Three incr_hp effects of 40 each pass on their own, but their sum of 120 is over the 100
      // allowed for a fraction. For any other key, two effects of 600'000 add up to 1'200'000 and
      // are over 1'000'000. The bound holds below zero as well.
      if (sum > Number(bound) || sum < Number(-bound)) {
        place.refuse(fmt::format("its {} effects add up to {}, more than an item holds ({})",
                                 quoted_text(key), sum, bound));
      }
    }
    return effect;
  }

  std::map<std::int64_t, std::string> pages(const InJson& value, const Place& place) {
    std::map<std::int64_t, std::string> pages;
    list(value, place);
    if (value.size() > max_pages) {
      place.refuse(
          fmt::format("{} pages, more than a readable holds ({})", value.size(), max_pages));
    }
    for (std::size_t index = 0; index < value.size(); ++index) {
      const Place at = place.at(index);
      const InJson& pair = list(value[index], at);
      if (pair.size() != 2) at.refuse("expected a page number and its text");
      const std::int64_t page = whole(pair[0], -max_amount, max_amount, at);
      // Without this test the later text would silently take the place of the earlier one, as the
      // map holds one text for each number.
      if (pages.contains(page)) at.refuse(fmt::format("page {} a second time", page));
      pages[page] = saves::text(pair[1], at, LineBreaks::Allowed);
    }
    return pages;
  }

  Item* create_item(ItemType type, const InJson& json, const Place& place) {
    const Fields f{json, place};
    // The fields that all items have are read first and then moved into the one add_item call that
    // runs. The helpers below move from these same variables, so no more than one of them may be
    // called, and only once.
    std::string kind = f.text("kind");
    const std::int64_t level = f.whole("level", -max_amount, max_amount);
    std::string name = f.text("name");
    const Number weight = f.number("weight");
    const std::int64_t durability = f.whole("durability", -max_amount, max_amount);
    std::string description = f.text("description");
    // The effects are read only when a case asks for them, because not every item has such a list:
    // a potion's field of the same name is a plain text, and a key or a readable reads none.
    const auto effect = [&] { return effect_map(f["effect"], f.at("effect")); };
    // The type_identity argument carries nothing but a type. It lets the caller choose Piece in an
    // ordinary call, which a templated lambda could otherwise not deduce.
    const auto armor = [&]<typename Piece>(std::type_identity<Piece>) -> Item* {
      return world().add_item<Piece>(std::move(kind), level, std::move(name), weight, durability,
                                     std::move(description), f.number("armor_value", max_armor),
                                     effect(), f.text("effect_text"));
    };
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
      case ItemType::Readable:
        return world().add_item<Readable>(std::move(kind), level, std::move(name), weight,
                                          durability, std::move(description),
                                          pages(f["content"], f.at("content")));
    }
    // Each case above returns, so this is reached only by an ItemType that has no case. refuse
    // throws, which is why no value needs to be returned after it.
    place.refuse("unknown item type");
  }

  // Pass 2: the references between rooms, fixtures, beings and items.
  void link_objects() {
    // Every object but the fights exists by now, so a reference may point forwards or backwards in
    // the file. Fight entries match none of the branches and are left for create_fights.
    for (auto& [id, loaded] : objects_.all()) {
      const Fields f{*loaded.json, loaded.place};
      if (auto* const* room = std::get_if<Area*>(&loaded.object)) {
        const Place at = f.at("events");
        const InJson& events = object(f["events"], at);
        for (const Side side : all_sides) {
          const std::string_view name = side_name(side);
          (*room)->events[side] = objects_.side_list(member(events, name, at), at.field(name));
        }
      } else if (auto* const* being = std::get_if<Creature*>(&loaded.object)) {
        const Place at = f.at("inventory");
        const InJson& inventory = f["inventory"];
        for (int place = 0; place < slot_count; ++place) {
          const std::string_view name = slot_names[place];
          (*being)->inventory[place] = objects_.slot(member(inventory, name, at), at.field(name));
        }
      } else if (auto* const* fixture = std::get_if<Environmental*>(&loaded.object)) {
        if (auto* door = as<Door>(*fixture)) {
          // The two rooms are required, while the key may be null: hence ref for the rooms and
          // item_or_null for the key.
          door->room_a = objects_.ref<Area>(f["room_a"], "a room", f.at("room_a"));
          door->room_b = objects_.ref<Area>(f["room_b"], "a room", f.at("room_b"));
          door->key = objects_.item_or_null(f["key"], f.at("key"));
        } else if (auto* container = as<Container>(*fixture)) {
          container->key = objects_.item_or_null(f["key"], f.at("key"));
          container->content = objects_.item_list(f["content"], f.at("content"));
        }
      }
    }
  }

  std::optional<std::string> outcome(const InJson& value, const Place& place) {
    // A fight without a winner or a looser has false there. The value true is no answer, so it
    // falls through to the refusal below.
    if (value.is_boolean() && !value.get<bool>()) return std::nullopt;
    if (!value.is_string() && !value.is_object()) place.wrong_kind(value, "false or a name");
    return saves::name(value, place);
  }

  // Pass 3: the fights, once the beings they hold are complete.
  void create_fights() {
    for (auto& [id, loaded] : objects_.all()) {
      if (!std::holds_alternative<FightInstance*>(loaded.object)) continue;
      const Fields f{*loaded.json, loaded.place};
      const InJson& fighters = list(f["fighters"], f.at("fighters"));
      if (fighters.size() != 2) f.at("fighters").refuse("expected two fighters");
      // The order in the list has a meaning: first the enemy, then the hero. Whether the second is
      // really the game's hero can only be checked in read_fights, as the record has not been read
      // yet.
      Creature* enemy = objects_.ref<Creature>(fighters[0], "a being", f.at("fighters").at(0));
      Creature* hero = objects_.ref<Creature>(fighters[1], "a being", f.at("fighters").at(1));
      Area* room = objects_.ref<Area>(f["room"], "a room", f.at("room"));
      auto fight =
          std::make_unique<FightInstance>(enemy, hero, room, f.whole("serialnumber", 0, max_count));
      fight->fighter_one = objects_.ref<Creature>(f["fighter_one"], "a being", f.at("fighter_one"));
      fight->fighter_two = objects_.ref<Creature>(f["fighter_two"], "a being", f.at("fighter_two"));
      // The two fighters may stand in either order, but both must be there. With fighters 5 and 9,
      // the pairs 5, 9 and 9, 5 pass, while 5, 5 matches neither order and is refused.
      const bool in_order = fight->fighter_one == enemy && fight->fighter_two == hero;
      const bool swapped = fight->fighter_one == hero && fight->fighter_two == enemy;
      if (enemy == hero) loaded.place.refuse("a fight of a being against itself");
      if (!(in_order || swapped)) {
        loaded.place.refuse("fighter_one and fighter_two must be the two fighters");
      }
      fight->winner = outcome(f["winner"], f.at("winner"));
      fight->looser = outcome(f["looser"], f.at("looser"));
      fight->turns = f.whole("turns", 0, max_turns);
      // The world takes ownership, and the table entry gets the pointer in place of its null. From
      // here on the record can refer to this fight by its id.
      loaded.object = world().add_fight(std::move(fight));
    }
  }

  // Where the game stands: the rooms by code, the current room and side, the hero, the fights,
  // the spent shrines and the visited rooms.
  void read_record(const InJson& record) {
    // All entries are checked up front because get below indexes a constant object, which cannot
    // cope with a missing key. A name newly passed to get must therefore also be among
    // record_entry_names.
    for (const std::string& name : record_entry_names()) {
      if (!record.contains(name)) {
        Place("the record").refuse(fmt::format("entry '{}' is missing", name));
      }
    }
    const auto get = [&](std::string_view name) -> const InJson& {
      return record[std::string(name)];
    };
    read_rooms(get);

    WorldInfo& info = loaded_.state;
    info.active_room =
        objects_.ref<Area>(get("active_room"), "a room", record_place("active_room"));
    info.active_part = side(get("active_part"), record_place("active_part"));
    info.world_number =
        whole(get("world_number"), -max_count, max_count, record_place("world_number"));
    // The hero has to be set before read_fights, which compares each fight's second fighter with
    // it.
    world().hero = objects_.ref<Creature>(get("hero"), "a being", record_place("hero"));
    info.fights_count = whole(get("fights_count"), 0, max_count, record_place("fights_count"));
    read_fights(get("fights_dict"), get("active_fight"));
    const Place shrines_at = record_place("spent_shrines");
    const InJson& shrines = list(get("spent_shrines"), shrines_at);
    for (std::size_t index = 0; index < shrines.size(); ++index) {
      info.spent_shrines.push_back(saves::text(shrines[index], shrines_at.at(index)));
    }
    for (std::int64_t code = 1; code <= room::count; ++code) {
      const std::string name = disc_entry(code);
      // Codes count from 1 and the array from 0, so the disc entry of room 1 goes to index 0 and
      // that of room 17 to index 16.
      loaded_.visited.r[static_cast<std::size_t>(code - 1)] =
          boolean(get(name), record_place(name));
    }
  }

  template <typename Get>
  void read_rooms(const Get& get) {
    std::array<Area*, room::count> by_code{};
    for (std::int64_t code = 1; code <= room::count; ++code) {
      const std::string name = room_entry(code);
      Area* room = objects_.ref<Area>(get(name), "a room", record_place(name));
      // As each entry must name a room of its own code, no two entries can name the same room. An
      // entry for code 3 that points to the room of code 5 is refused here.
      if (room->code != code) {
        record_place(name).refuse(fmt::format("names the room of code {}", room->code));
      }
      by_code[static_cast<std::size_t>(code - 1)] = room;
    }
    // The entries have already shown that there is a room for each code, so this finds the ones
    // left over, such as a second room of code 4 that no entry names.
    if (rooms_.size() != static_cast<std::size_t>(room::count)) {
      Place("objects").refuse(
          fmt::format("{} rooms, where a saved game has {}", rooms_.size(), room::count));
    }
    // Seventeen rooms, each named by its entry: they are the rooms r1 to r17, kept by code.
    for (Area* room : by_code) {
      // The search cannot fail: the rooms named are all different and as many as those in rooms_.
      // A pointer already moved out is null and matches none of the rooms still to come.
      const auto owned = std::find_if(rooms_.begin(), rooms_.end(), [&](const auto& candidate) {
        return candidate.get() == room;
      });
      world().rooms.push_back(std::move(*owned));
    }
    rooms_.clear();
  }

  void read_fights(const InJson& dict, const InJson& active) {
    WorldInfo& info = loaded_.state;
    const Place place = record_place("fights_dict");
    list(dict, place);
    std::unordered_set<const FightInstance*> recorded;
    for (std::size_t index = 0; index < dict.size(); ++index) {
      const Place pair_at = place.at(index);
      const InJson& pair = list(dict[index], pair_at);
      if (pair.size() != 2) pair_at.refuse("expected a fight number and a fight");
      const std::int64_t number = whole(pair[0], 0, max_count, pair_at);
      FightInstance* fight = objects_.ref<FightInstance>(pair[1], "a fight", pair_at);
      if (info.fights_dict.contains(number)) {
        pair_at.refuse(fmt::format("fight number {} a second time", number));
      }
      // A fight replaced in the records is freed, so it may stand under one number only.
      if (!recorded.insert(fight).second) pair_at.refuse("the same fight under two numbers");
      if (fight->fighters[1] != world().hero) {
        pair_at.refuse("the fight's second fighter is not the hero");
      }
      info.fights_dict[number] = fight;
    }
    const Place active_at = record_place("active_fight");
    if (active.is_boolean() && !active.get<bool>()) {
      info.active_fight = nullptr;
    } else {
      info.active_fight = objects_.ref<FightInstance>(active, "a fight", active_at);
      // The fight in progress must be one of the recorded fights, not merely a fight found among
      // the objects.
      if (!recorded.contains(info.active_fight)) {
        active_at.refuse("the fight in progress is not one of fights_dict");
      }
    }
  }

  // The doors and the levers that the rules name.
  void name_objects() {
    std::unordered_map<std::int64_t, Door*> doors;
    for (const auto& fixture : world().fixtures) {
      auto* door = as<Door>(fixture.get());
      // Doors are found by their code, so a code may occur once only, whether or not the rules
      // name that door.
      if (door && !doors.emplace(door->code, door).second) {
        Place("objects").refuse(fmt::format("two doors of code {}", door->code));
      }
      if (auto* mechanism = as<Mechanism>(fixture.get())) {
        // Exactly one mechanism is accepted: a second one is refused here, and none at all after
        // the loop.
        if (world().prisoners_mech) Place("objects").refuse("a second set of levers");
        world().prisoners_mech = mechanism;
      }
    }
    if (!world().prisoners_mech) Place("objects").refuse("the levers of the Mechanum are missing");
    // These tests must come before the calls of at below. For a missing code, at throws a standard
    // exception, which decode does not catch, instead of a refusal with a reason.
    for (const std::int64_t code : {door_eight_code, door_twelve_code}) {
      if (!doors.contains(code)) Place("objects").refuse(fmt::format("no door of code {}", code));
    }
    world().door_eight = doors.at(door_eight_code);
    world().door_twelve = doors.at(door_twelve_code);
  }

  void read_named(const InJson& named) {
    const Place place("named");
    const InJson& water = member(named, "well_water", place);
    // Once every draught of the well is drunk, the game has none left to save: the well gets
    // fresh water, as a new game has it.
    world().well_water = water.is_null()
                             ? content::create_well_water(world())
                             : objects_.ref<Item>(water, "an item", place.field("well_water"));
  }

  // The parsed JSON belongs to decode and must outlive the reader, for the entries of objects_
  // refer into it until the last pass is done.
  const InJson& root_;
  LoadedGame loaded_;
  ObjectTable objects_;
  std::vector<std::unique_ptr<Area>> rooms_;  // until the record says which room is which
};

// Decodes and checks a whole file's bytes: the game, or why the bytes are no JSON of ours, or
// why the game they hold is refused.
std::variant<LoadedGame, ParseFailure, SaveRefusal> decode(std::string_view data) {
  auto parsed = parse_save(data);
  if (auto* failure = std::get_if<ParseFailure>(&parsed)) return std::move(*failure);
  // Only a SaveRefusal is turned into a result; any other exception, such as running out of
  // memory, goes on to the caller. The half-built world is freed together with the Reader.
  try {
    return Reader(std::get<InJson>(parsed)).load();
  } catch (SaveRefusal& refusal) {
    return std::move(refusal);
  }
}

}  // namespace

namespace saves {

std::variant<LoadedGame, std::string> load_bytes(std::string_view data) {
  // The size is tested before any parsing. A file of exactly 2'097'152 bytes still passes, one
  // byte more does not.
  if (data.size() > max_save_bytes) {
    return fmt::format("it is larger than any saved game (over {} bytes)", max_save_bytes);
  }
  auto decoded = decode(data);
  if (auto* failure = std::get_if<ParseFailure>(&decoded)) return std::move(failure->reason);
  if (auto* refusal = std::get_if<SaveRefusal>(&decoded)) return std::move(refusal->reason);
  return std::get<LoadedGame>(std::move(decoded));
}

// Finds the answer by loading the whole game and throwing it away, so it costs as much as a load.
// An empty result means that the bytes load.
std::optional<std::string> load_refusal(std::string_view data) {
  auto loaded = load_bytes(data);
  if (auto* reason = std::get_if<std::string>(&loaded)) return std::move(*reason);
  return std::nullopt;
}

}  // namespace saves

std::variant<LoadedGame, LoadFailure> read_save(std::istream& in) {
  std::string data;
  std::array<char, 64 * 1024> buffer{};
  // The last, shorter block makes read fail although it delivered bytes, so gcount decides whether
  // there is something to keep. A file of 150'000 bytes comes as 65'536, 65'536 and 18'928 bytes;
  // the next read delivers none and ends the loop.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    data.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    // Testing within the loop stops a stream that goes on without end: data grows past the limit
    // by one block at most.
    if (data.size() > max_save_bytes) {
      return LoadFailure{
          fmt::format("The file is larger than any saved game (over {} bytes).", max_save_bytes)};
    }
  }
  // Reaching the end sets the fail and end flags in the normal course of things, so only bad tells
  // of a real read error. What was read before such an error is dropped, not decoded.
  if (in.bad()) return LoadFailure{"The file could not be read."};
  if (data.empty()) return LoadFailure{"The file is empty."};
  auto decoded = decode(data);
  if (auto* failure = std::get_if<ParseFailure>(&decoded)) return LoadFailure{failure->reason};
  if (auto* refusal = std::get_if<SaveRefusal>(&decoded)) {
    // A refusal's reason is a clause without a full stop and is made into a sentence here, while a
    // parse failure's reason is passed on as it is.
    return LoadFailure{"The saved game is damaged: " + refusal->reason + "."};
  }
  return std::get<LoadedGame>(std::move(decoded));
}

}  // namespace cellbound
