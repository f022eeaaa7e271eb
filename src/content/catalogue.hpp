#pragma once

#include "world/world.hpp"

namespace cellbound::content {

// Every being and item of the world under the name the content refers to it by.
struct Catalogue {
  // Beings, in the order of creation.
  Creature* the_hero;
  Creature* statue;
  Creature* dead_prisoner;
  Creature* wilhelm;
  Creature* siegfried;
  Creature* elfride;
  Creature* unnamed1;
  Creature* unnamed2;
  Creature* unnamed3;

  // Weapons.
  Weapon* stone;
  Weapon* wooden_baton;
  Weapon* knights_axe;
  Weapon* knights_axe2;
  Weapon* slicer;
  Weapon* long_sword;
  Weapon* twin_dagger_a;
  Weapon* twin_dagger_b;
  Weapon* katana;
  Weapon* flail;

  // Armor.
  LegArmor* old_blanket;
  Boots* worn_boots;
  Boots* elfrides_boots;
  Boots* knights_boots;
  Boots* knights_boots2;
  Helmet* knights_helmet;
  Helmet* knights_helmet2;
  Helmet* ysmeras_thinking_cap;
  LegArmor* iron_leggings;
  LegArmor* knights_leggings;
  LegArmor* knights_leggings2;
  Armor* rusty_breastplate;
  Armor* knights_breastplate;
  Armor* knights_breastplate2;
  Armor* generals_breastplate;

  // Amulet and ring.
  Amulet* amulet_of_precision;
  Ring* ring_of_strength;

  // Potions, food and water.
  Potion* heal_forty;
  Potion* bag_of_nuts;
  Potion* old_cheese;
  Potion* edible_remains1;
  Potion* edible_remains2;
  Potion* edible_remains3;
  Potion* well_water;

  // Keys.
  Key* gate_key;
  Key* wilhelms_key;
  Key* end_key;
};

// The Sanctuary's well water as a new game has it; also made afresh for a saved game that has
// none left.
Potion* create_well_water(World& world);

// Creates every being, alive and empty-handed, and every item, in the order of creation.
Catalogue create_catalogue(World& world);

// Builds the rooms, doors, containers, decorations, the levers and the notebook, and puts
// everything on the rooms' sides.
void build_rooms_and_place(World& world, const Catalogue& c);

// Hands the beings their starting items and lays the dead prisoner out dead.
void equip_beings(const Catalogue& c);

}  // namespace cellbound::content
