/*
 * Compares the record of a saved game with the world loaded beside it, since the two hold many of
 * the same values. Each check reads an entry in its expected form, with ids turned into objects
 * through the object table, and compares it with the world's own value. The first difference ends
 * the check with a refusal that names the entry. The code after a refuse relies on it not
 * returning, as pointers just found to be null are dereferenced there.
 */
#include "saves/save_checks.hpp"

#include <string>

#include <fmt/format.h>

#include "core/states.hpp"
#include "saves/save_entries.hpp"
#include "saves/save_limits.hpp"

namespace cellbound::saves {

namespace {

const InJson& entry(const InJson& record, std::string_view name) {
  return record[std::string(name)];
}

void check_hero(const InJson& record, const ObjectTable& objects, const Creature& hero) {
  const auto refuse = [](std::string_view name) {
    record_place(name).refuse("does not agree with the hero");
  };
  const auto text_agrees = [&](std::string_view name, std::string_view value) {
    if (text(entry(record, name), record_place(name)) != value) refuse(name);
  };
  const auto whole_agrees = [&](std::string_view name, std::int64_t value) {
    // The range applies before the comparison, so a number beyond max_amount either way is refused
    // as such and not as a disagreement.
    if (whole(entry(record, name), -max_amount, max_amount, record_place(name)) != value) {
      refuse(name);
    }
  };
  const auto number_agrees = [&](std::string_view name, Number value) {
    if (!same_number(number(entry(record, name), max_count, record_place(name)), value)) {
      refuse(name);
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
  // An entry stands at the same index as the slot it repeats, the order in which the writer puts
  // them down.
  for (int place = 0; place < slot_count; ++place) {
    const std::string_view name = slot_entries[place];
    if (objects.slot(entry(record, name), record_place(name)) != hero.inventory[place]) {
      record_place(name).refuse(
          fmt::format("does not agree with the hero's slot \"{}\"", slot_names[place]));
    }
  }
}

// Goes through every room and, within it, every side in side_entries, building the entry's name
// from the room's code and the side's suffix as the writer does.
void check_side_lists(const InJson& record, const ObjectTable& objects, const World& world) {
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
    const Door* door = nullptr;
    // The search runs to the end, so if several doors had the code, the last would be compared.
    for (const auto& fixture : world.fixtures) {
      const auto* candidate = dynamic_cast<const Door*>(fixture.get());
      if (candidate && candidate->code == wanted.code) door = candidate;
    }
    if (!door) record_place(wanted.entry).refuse(fmt::format("no door of code {}", wanted.code));
    if (text(entry(record, wanted.entry), record_place(wanted.entry)) != format_as(door->locked)) {
      record_place(wanted.entry).refuse(fmt::format("does not agree with door {}", wanted.code));
    }
  }
}

// Four entries repeat each container. When the container itself is missing, the refusal names the
// first of them, the one ending in "_locked".
void check_containers(const InJson& record, const ObjectTable& objects, const World& world) {
  for (const ContainerEntry& wanted : container_entries) {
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
    // The id is looked up first, so this asks whether it is the very same key: another key with
    // equal fields does not agree. Null agrees with a container that has no key.
    if (objects.item_or_null(entry(record, key), record_place(key)) != container->key) {
      disagree(key);
    }
    const std::string content = fmt::format("{}_content", wanted.prefix);
    // Order counts as well as content: an entry [4, 7] does not agree with a container holding
    // object 7 and then object 4.
    if (objects.item_list(entry(record, content), record_place(content)) != container->content) {
      disagree(content);
    }
  }
}

void check_beings(const InJson& record, const World& world) {
  for (const BeingEntry& wanted : being_entries) {
    const std::string status = fmt::format("{}_status", wanted.prefix);
    const std::string hp = fmt::format("{}_hp", wanted.prefix);
    // The being must be found before its values are compared; if it is not, the refusal is placed
    // at its status entry.
    const Creature* being = find_being(world, wanted);
    if (!being) {
      record_place(status).refuse(fmt::format("no {} at the {} side of room {}", wanted.name,
                                              side_name(wanted.side), wanted.room));
    }
    if (text(entry(record, status), record_place(status)) != format_as(being->status)) {
      record_place(status).refuse(fmt::format("does not agree with {}", wanted.name));
    }
    if (!same_number(number(entry(record, hp), max_count, record_place(hp)), being->hitpoints)) {
      record_place(hp).refuse(fmt::format("does not agree with {}", wanted.name));
    }
  }
}

}  // namespace

Place record_place(std::string_view name) { return Place(fmt::format("record entry '{}'", name)); }

// The world must be complete by now, its hero included, as the hero is dereferenced at once. Where
// several entries disagree, the order of these calls decides which one is reported: a wrong
// "hero_hp" comes before a wrong door.
void check_record_agrees(const InJson& record, const ObjectTable& objects, const LoadedGame& game) {
  const World& world = *game.world;
  check_hero(record, objects, *world.hero);
  check_side_lists(record, objects, world);
  check_doors(record, world);
  check_containers(record, objects, world);
  check_beings(record, world);
}

}  // namespace cellbound::saves
