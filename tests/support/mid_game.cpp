// A game well under way, built without the test framework so that benchmarks can use it too.
#include "support/mid_game.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

Door& door_of(Game& game, std::int64_t code) {
  for (const auto& fixture : game.world->fixtures) {
    auto* door = as<Door>(fixture.get());
    if (door && door->code == code) return *door;
  }
  throw std::invalid_argument("no door of that code");
}

namespace {

Creature& being_named(Game& game, std::string_view name) {
  for (const auto& being : game.world->beings) {
    if (being->name == name) return *being;
  }
  throw std::invalid_argument("no being of that name");
}

void take(SideList& list, Item& item) {
  const auto found = std::find(list.begin(), list.end(), Entry(&item));
  if (found == list.end()) throw std::invalid_argument("the item is not there");
  list.erase(found);
}

}  // namespace

void make_mid_game(Game& game) {
  World& world = *game.world;
  WorldInfo& info = game.state;
  Creature& hero = game.hero();
  hero.name = "Ann Zo\xc3\xab \"{hex}\" \\";
  hero.strength = 6;
  hero.hitpoints = Number::real(37.5);

  // The stone from the Cell; the cell door broken, the Stash opened by its code.
  Item& stone = find_item(game, "Stone");
  take(side_of(game, room::cell, Side::West), stone);
  hero.inventory[Carry1] = &stone;
  door_of(game, 1).locked = YesNo::No;
  door_of(game, 3).locked = YesNo::No;

  // The statue lost its fight: dead, its items dropped at its side, the slicer taken up.
  Area& armory = world.room(room::armory);
  Creature& statue = being_named(game, "Unknown Guard");
  FightInstance* won = world.add_fight(std::make_unique<FightInstance>(&statue, &hero, &armory, 0));
  won->winner = hero.name;
  won->looser = statue.name;
  won->turns = 3;
  info.fights_dict[0] = won;
  info.fights_count = 1;
  statue.status = Life::Dead;
  statue.hitpoints = Number::real(-3.5);
  for (SlotContent& slot : statue.inventory.slots) {
    if (Item* item = item_in(slot)) {
      armory.events[Side::North].emplace_back(item);
      item->description += " (dropped by Unknown Guard).";
      slot = std::string(empty_slot);
    }
  }
  statue.description = "The corpse of Unknown Guard.";
  // Beating the statue's 75 from nothing gives 112.5: level 2, whose five points raised the
  // strength by one so far.
  hero.exp_before_fight = 0;
  hero.experience = Number::real(112.5);
  Item& slicer = find_item(game, "Slicer");
  take(armory.events[Side::North], slicer);
  hero.inventory[RHand] = &slicer;
  hero.inventory[LHand] = std::string("(Slicer)");
  Item& gate_key = find_item(game, "Gate key");
  take(armory.events[Side::North], gate_key);
  hero.inventory[Carry3] = &gate_key;

  // The ring from Long gone, renamed and worn; the Sanctuary's shrine spent on the hero's health.
  Item& ring = find_item(game, "Ring of Strength");
  take(side_of(game, room::long_gone, Side::South), ring);
  ring.name += " of the Temple";
  hero.inventory[Finger] = &ring;
  info.spent_shrines.push_back("temple_shrine");

  // The blanket taken from the Cell and dropped in the Hallway; the levers moved; a draught of
  // well water carried.
  Item& blanket = find_item(game, "Old blanket");
  take(side_of(game, room::cell, Side::East), blanket);
  side_of(game, room::hallway, Side::South).emplace_back(&blanket);
  world.prisoners_mech->lever_pos = {"Up", "Left", "Down", "Right"};
  take(side_of(game, room::sanctuary, Side::West), *world.well_water);
  hero.inventory[Carry2] = world.well_water;

  // A fight against Elfride in progress at the Nursery's East side.
  Area& nursery = world.room(room::nursery);
  Creature& elfride = being_named(game, "Elfride");
  elfride.hitpoints = Number::real(52.5);
  FightInstance* current =
      world.add_fight(std::make_unique<FightInstance>(&elfride, &hero, &nursery, 1));
  current->turns = 1;
  info.fights_dict[1] = current;
  info.active_fight = current;
  info.active_room = &nursery;
  info.active_part = Side::East;
  for (std::int64_t code = room::cell; code <= room::nursery; ++code) {
    game.visited.setDiscovery(world.room(code));
  }
}

}  // namespace cellbound::testing
