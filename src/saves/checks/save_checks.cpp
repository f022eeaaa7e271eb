/*
 * Refuses a loaded game that contradicts itself or that play could not have reached.
 * check_record_agrees compares the record's separate entries with the loaded world, which holds
 * the same facts. check_reachable runs a ReachCheck, which walks rooms, slots and containers,
 * gathers where items stand and who still lives, and then bounds the hero's numbers by what it
 * gathered. A refusal goes through a Place, which names where the fault was found, and does not
 * return: the code after a refused null pointer relies on that.
 */
#include "saves/checks/save_checks.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "characters/equip.hpp"
#include "characters/experience.hpp"
#include "core/states.hpp"
#include "saves/json/save_entries.hpp"
#include "saves/save_limits.hpp"
#include "world/entry.hpp"

namespace cellbound::saves {

namespace {

const InJson& entry(const InJson& record, std::string_view name) {
  return record[std::string(name)];
}

// Each entry is read by the reader for its type, numbers within a bound, and then compared with
// the hero of the loaded world. Texts and whole numbers must be equal; Numbers are compared with
// same_number. The slot entries follow the order of slot_entries, which must match that of
// hero.inventory and slot_names, as one index serves all three.
void check_hero(const InJson& record, const ObjectTable& objects, const Creature& hero) {
  const auto refuse = [](std::string_view name) {
    record_place(name).refuse("does not agree with the hero");
  };
  const auto text_agrees = [&](std::string_view name, std::string_view value) {
    if (text(entry(record, name), record_place(name)) != value) refuse(name);
  };
  const auto whole_agrees = [&](std::string_view name, std::int64_t value) {
    if (whole(entry(record, name), -max_amount, max_amount, record_place(name)) != value) {
      refuse(name);
    }
  };
  const auto number_agrees = [&](std::string_view name, Number value, std::int64_t bound) {
    if (!same_number(number(entry(record, name), bound, record_place(name)), value)) {
      refuse(name);
    }
  };
  text_agrees("hero_name", hero.name);
  text_agrees("hero_descr", hero.description);
  text_agrees("hero_status", format_as(hero.status));
  number_agrees("hero_hp", hero.hitpoints, max_hitpoints);
  whole_agrees("hero_str", hero.strength);
  whole_agrees("hero_agi", hero.agility);
  whole_agrees("hero_int", hero.intelligence);
  number_agrees("hero_xp", hero.experience, max_experience);
  for (int place = 0; place < slot_count; ++place) {
    const std::string_view name = slot_entries[place];
    if (objects.slot(entry(record, name), record_place(name)) != hero.inventory[place]) {
      record_place(name).refuse(
          fmt::format("does not agree with the hero's slot \"{}\"", slot_names[place]));
    }
  }
}

void check_side_lists(const InJson& record, const ObjectTable& objects, const World& world) {
  // Room codes start at 1, so the loop includes room::count itself.
  for (std::int64_t code = 1; code <= room::count; ++code) {
    for (const SideEntry& wanted : side_entries) {
      const std::string name = side_entry(code, wanted.suffix);
      if (objects.side_list(entry(record, name), record_place(name)) !=
          world.room(code).events[wanted.side]) {
        record_place(name).refuse(fmt::format("does not agree with the {} side of room {}",
                                              side_name(wanted.side), code));
      }
    }
  }
}

void check_doors(const InJson& record, const World& world) {
  for (const DoorEntry& wanted : door_entries) {
    const Door* door = find_door(world, wanted.code);
    // This must come before the comparison below, which reads the door through the pointer.
    if (!door) record_place(wanted.entry).refuse(fmt::format("no door of code {}", wanted.code));
    if (text(entry(record, wanted.entry), record_place(wanted.entry)) != format_as(door->locked)) {
      record_place(wanted.entry).refuse(fmt::format("does not agree with door {}", wanted.code));
    }
  }
}

void check_containers(const InJson& record, const ObjectTable& objects, const World& world) {
  for (const ContainerEntry& wanted : container_entries) {
    // Built before the container is looked up, because a missing container has no entry of its own
    // and is reported at this one. A prefix "x" gives the entries "x_locked", "x_kr", "x_key" and
    // "x_content".
    const std::string locked = fmt::format("{}_locked", wanted.prefix);
    const Container* container = find_container(world, wanted);
    if (!container) {
      record_place(locked).refuse(fmt::format("no {} in room {}", wanted.kind, wanted.room));
    }
    const auto disagree = [&](const std::string& name) {
      record_place(name).refuse(
          fmt::format("does not agree with the {} in room {}", wanted.kind, wanted.room));
    };
    if (text(entry(record, locked), record_place(locked)) != format_as(container->locked)) {
      disagree(locked);
    }
    const std::string kr = fmt::format("{}_kr", wanted.prefix);
    if (text(entry(record, kr), record_place(kr)) != format_as(container->key_req)) disagree(kr);
    const std::string key = fmt::format("{}_key", wanted.prefix);
    if (objects.item_or_null(entry(record, key), record_place(key)) != container->key) {
      disagree(key);
    }
    const std::string content = fmt::format("{}_content", wanted.prefix);
    // The lists agree only if they hold the very same item objects: another item with equal values
    // does not count.
    if (objects.item_list(entry(record, content), record_place(content)) != container->content) {
      disagree(content);
    }
  }
}

void check_beings(const InJson& record, const World& world) {
  for (const BeingEntry& wanted : being_entries) {
    // The status entry also carries the report of a being that cannot be found, so its name is
    // needed before the lookup.
    const std::string status = fmt::format("{}_status", wanted.prefix);
    const std::string hp = fmt::format("{}_hp", wanted.prefix);
    const Creature* being = find_being(world, wanted);
    if (!being) {
      record_place(status).refuse(fmt::format("no {} at the {} side of room {}", wanted.name,
                                              side_name(wanted.side), wanted.room));
    }
    if (text(entry(record, status), record_place(status)) != format_as(being->status)) {
      record_place(status).refuse(fmt::format("does not agree with {}", wanted.name));
    }
    if (!same_number(number(entry(record, hp), max_hitpoints, record_place(hp)),
                     being->hitpoints)) {
      record_place(hp).refuse(fmt::format("does not agree with {}", wanted.name));
    }
  }
}

// Where an item stands, told only when it is refused.
struct ItemPlace {
  // One of room, being and container must be set: describe() tests room, then being, and otherwise
  // reads container without a test. side has a meaning only with room, and slot only with being.
  const Area* room = nullptr;  // at a side of this room
  Side side = Side::North;
  const Creature* being = nullptr;  // in this being's slot
  int slot = 0;
  const Container* container = nullptr;

  std::string describe() const {
    if (room) return fmt::format("the {} side of room {}", side_name(side), room->code);
    if (being) return fmt::format("{}'s slot \"{}\"", shown(being->name), slot_names[slot]);
    return fmt::format("the {} {}", shown(container->kind), quoted_text(container->description));
  }
};

// Made for a single run: places_ and living_ fill up as the walk goes on, so on a second run items
// already noted would seem to stand in two places. It keeps references into the game, which must
// outlive it.
class ReachCheck {
 public:
  // The world and its hero are dereferenced here, so both must be set before a check is made.
  explicit ReachCheck(const LoadedGame& game)
      : world_(*game.world), state_(game.state), hero_(*world_.hero) {}

  // The order matters. The sides must be walked before check_numbers, which reads living_. The
  // walks over sides, slots and containers share places_, so an item that is both in a slot and in
  // a container is found as well.
  void run() {
    // The well's water may stand in several places, and the Sanctuary puts it back at the well.
    if (!as<Potion>(world_.well_water)) {
      Place("named").field("well_water").refuse("the well water is no potion");
    }
    check_hero();
    for (const auto& room : world_.rooms) {
      for (const Side side : all_sides) check_side(*room, side);
    }
    for (const auto& being : world_.beings) check_slots(*being);
    for (const auto& fixture : world_.fixtures) {
      if (const auto* container = as<Container>(fixture.get())) {
        for (const Item* item : container->content) place(item, {.container = container});
      }
    }
    check_fights();
    check_numbers();
  }

 private:
  void check_hero() {
    const Place at = record_place("hero");
    if (!hero_.alive()) at.refuse("the hero is dead");
    // Tested apart from the status, since a hero marked alive with 0 hitpoints passes the line
    // above.
    if (!(hero_.hitpoints > Number(0))) at.refuse("the hero has no hitpoints left");
  }

  void check_side(const Area& room, Side side) {
    for (const Entry& entry : room.events[side]) {
      if (const Creature* being = as_being(entry)) {
        if (being == &hero_) {
          refuse_world(
              fmt::format("the hero stands at the {} side of room {}", side_name(side), room.code));
        }
        // These are the beings whose experience and fights check_numbers still counts as to come.
        // As living_ is a set, a being listed at two sides counts once.
        if (being->alive()) living_.insert(being);
      }
      if (const Item* item = as_item(entry)) place(item, {.room = &room, .side = side});
    }
  }

  // A slot holds an item, nothing, or a marker text. An item is noted in places_ and, in a worn
  // slot, must also fit there; a slot that is not worn takes any item.
  void check_slots(const Creature& being) {
    for (int slot = 0; slot < slot_count; ++slot) {
      const SlotContent& content = being.inventory[slot];
      if (const Item* item = item_in(content)) {
        place(item, {.being = &being, .slot = slot});
        if (is_worn(slot) && !fits_worn_slot(*item, slot)) {
          refuse_world(fmt::format("{} wears {} in \"{}\", where equipping never puts it",
                                   shown(being.name), quoted_text(item->name), slot_names[slot]));
        }
      } else if (!is_empty(content)) {
        // A marker stands only in LHand, and only while RHand holds a two-handed weapon. Beside a
        // one-handed weapon, or in another slot, it is refused.
        const auto* weapon = as<Weapon>(item_in(being.inventory[RHand]));
        if (slot != LHand || !weapon || !weapon->two_handed()) {
          refuse_world(fmt::format("{} holds the marker {} in \"{}\" without a two-handed weapon",
                                   shown(being.name), quoted_text(std::get<std::string>(content)),
                                   slot_names[slot]));
        }
      }
    }
  }

  // What play may still add to the hero's numbers stays within what a saved game holds: the
  // experience of beating each living being, the points of each level still to come, a fight
  // number for each death.
  void check_numbers() {
    // Comes before the sum below, where a negative experience would offset that of other beings
    // and let too high a total pass.
    for (const auto& being : world_.beings) {
      if (being->experience < Number(0) || being->exp_before_fight < Number(0)) {
        refuse_world(fmt::format("{}'s experience is below zero", shown(being->name)));
      }
    }
    // Beating a being pays at most one and a half times its experience, times the largest
    // experience bonus that eight worn items give.
    const Number most_bonus = Number(1) + Number(8 * max_fraction_effect);
    // The worst case for all fights to come. If max_fraction_effect were 1, most_bonus would be 1
    // + 8 = 9, and a living being with experience 100 would add 100 * 1.5 * 9 = 1350 to the hero's
    // own.
    Number experience = hero_.experience;
    for (const Creature* being : living_)
      experience += being->experience * Number(1.5) * most_bonus;
    if (experience > Number(max_experience)) {
      refuse_world("the hero could win more experience than a saved game holds");
    }
    // Counted up to the level that max_experience gives, since the check above keeps the hero from
    // passing it. If that level were 50 and the hero stood at 47, 3 levels would be left, and with
    // 2 points a level points_left would be 6.
    const std::int64_t levels_left = check_level(Number(max_experience)) - hero_.level();
    const std::int64_t points_left = level_up_points * levels_left;
    for (const auto& [attribute, value] :
         {std::pair{"strength", hero_.strength}, std::pair{"agility", hero_.agility},
          std::pair{"intelligence", hero_.intelligence}}) {
      // Each attribute is tested as though it alone took all the points left, because the player
      // may spend them that way.
      if (value + points_left > max_amount) {
        refuse_world(
            fmt::format("the hero's {} leaves no room for the points of the {} levels "
                        "still to come",
                        attribute, levels_left));
      }
    }
    // One fight number is set aside for each living being: a counter at 7 with 5 beings left needs
    // 12 to be within max_count. The cast keeps the unsigned size from making the sum unsigned.
    if (state_.fights_count + static_cast<std::int64_t>(living_.size()) > max_count) {
      refuse_world("the fight counter leaves no room for the fights still to come");
    }
  }

  // Each item stands in one place; only the well's water may stand in several.
  void place(const Item* item, const ItemPlace& where) {
    // try_emplace leaves the first place untouched when the item is already known, so the refusal
    // can name both places. The exception is for the one object that well_water points to, not for
    // potions in general.
    const auto [first, added] = places_.try_emplace(item, where);
    if (!added && item != world_.well_water) {
      refuse_world(fmt::format("{} stands in two places: {} and {}", quoted_text(item->name),
                               first->second.describe(), where.describe()));
    }
  }

  // In these checks fighters[0] is the enemy. The loop over the records collects the fights they
  // point to, and the loop after it uses that set to find a fight of the world that no record
  // holds.
  void check_fights() {
    const Place at = record_place("fights_dict");
    std::unordered_set<const FightInstance*> recorded;
    for (const auto& [number, fight] : state_.fights_dict) {
      recorded.insert(fight);
      if (number > state_.fights_count) {
        at.refuse(fmt::format("fight number {} is above the fight counter ({})", number,
                              state_.fights_count));
      }
      if (fight->fighters[0] == &hero_) {
        at.refuse(fmt::format("the hero is the enemy in fight number {}", number));
      }
      check_fight_room(*fight, number);
    }
    for (const auto& fight : world_.fights) {
      if (!recorded.contains(fight.get())) {
        at.refuse(fmt::format("fight {} is in no record", fight->serialnumber));
      }
    }
    // Null when no fight is going on, and then there is nothing more to check.
    if (const FightInstance* fight = state_.active_fight) check_fight_in_progress(*fight);
  }

  // A fight is fought where its enemy stands, and beings never move.
  void check_fight_room(const FightInstance& fight, std::int64_t number) {
    // All sides of the room are searched. Whether the enemy lives is not asked, so a beaten one
    // passes as long as it is still listed at a side.
    const SideList* found = nullptr;
    for (const SideList& list : fight.room->events.lists) {
      if (std::find(list.begin(), list.end(), Entry(fight.fighters[0])) != list.end()) {
        found = &list;
      }
    }
    if (!found) {
      record_place("fights_dict")
          .refuse(fmt::format("{}, the enemy in fight number {}, is not in the room of the fight",
                              shown(fight.fighters[0]->name), number));
    }
  }

  // A fight in progress ends as soon as a fighter dies.
  void check_fight_in_progress(const FightInstance& fight) {
    const Place at = record_place("active_fight");
    if (fight.winner || fight.looser) at.refuse("the fight in progress is over");
    // Only the enemy is looked at, as check_hero has already refused a hero who is dead or has no
    // hitpoints. Status and hitpoints are both tested, because either alone could show that the
    // fight has ended.
    const Creature& enemy = *fight.fighters[0];
    if (!enemy.alive() || !(enemy.hitpoints > Number(0))) {
      at.refuse(fmt::format("{}, the enemy in the fight in progress, is dead", shown(enemy.name)));
    }
  }

  // For faults told in words instead of by the record entry that holds them.
  [[noreturn]] static void refuse_world(std::string what) { Place("the world").refuse(what); }

  const World& world_;
  const WorldInfo& state_;
  const Creature& hero_;
  // The first place found for each item, keyed by the object itself, so two items with the same
  // name stay apart.
  std::unordered_map<const Item*, ItemPlace> places_;
  std::unordered_set<const Creature*> living_;  // at a side, who may still be fought
};

}  // namespace

void check_reachable(const LoadedGame& game) { ReachCheck(game).run(); }

// For "hero_hp" the place reads "record entry 'hero_hp'".
Place record_place(std::string_view name) { return Place(fmt::format("record entry '{}'", name)); }

// As a refusal does not return, this order decides which disagreement is reported when there are
// several.
void check_record_agrees(const InJson& record, const ObjectTable& objects, const LoadedGame& game) {
  const World& world = *game.world;
  check_hero(record, objects, *world.hero);
  check_side_lists(record, objects, world);
  check_doors(record, world);
  check_containers(record, objects, world);
  check_beings(record, world);
}

}  // namespace cellbound::saves
