// The beings and items of the world with the values they start with, and what the beings carry.

#include <memory>
#include <string>
#include <utility>

#include "content/catalogue.hpp"
#include "content/texts.hpp"

namespace cellbound::content {

namespace {

// Named by every weapon without magic and the default for armor. The text is independent of the
// effect map, so a piece that gains an effect needs its own text as well.
const std::string no_effects = "No additional effects";

// One piece of armor of the given sort (Armor, LegArmor, Boots or Helmet).
template <typename Piece>
Piece* armor(World& world, std::string kind, std::int64_t level, std::string name, Number weight,
             std::int64_t durability, std::string description, Number armor_value,
             EffectMap effect = {}, std::string effect_text = no_effects) {
  // Piece appears in no parameter, so each call has to name it, as in armor<Boots>(...). The
  // strings and the map are taken by value and moved on, which lets the table rows pass plain
  // literals.
  return world.add_item<Piece>(std::move(kind), level, std::move(name), weight, durability,
                               std::move(description), armor_value, std::move(effect),
                               std::move(effect_text));
}

}  // namespace

// Each call adds one more item to the world. Neither world.well_water nor any room side is touched
// here, so a caller that makes the water afresh has to store the returned pointer where it is
// needed.
Potion* create_well_water(World& world) {
  // The weight of 0.1, the durability of 25 and the effect name repeat those in the potion helper
  // of create_catalogue. A change to one has to be made in both if water is to stay like the other
  // potions.
  return world.add_item<Potion>("water", 1, "Well water", 0.1, 25, "Well water",
                                "restore_hitpoints", 20, "Restores 20 hitpoints");
}

// Every row is a statement of its own, so beings and items are created from top to bottom and
// moving a row changes the order of creation. The result holds plain pointers and owns nothing; it
// is of use only as long as the world that was passed in.
Catalogue create_catalogue(World& world) {
  // The braces set every pointer to null, so a field without a row below would be null rather than
  // an arbitrary address.
  Catalogue c{};

  // Beings: name, profession, strength, agility, intelligence, experience, weight, description,
  // encounter text. Everyone but the hero is of unknown race and has nothing to call out.
  const auto being = [&](std::string name, std::string profession, std::int64_t strength,
                         std::int64_t agility, std::int64_t intelligence, Number experience,
                         Number weight, std::string description, std::string_view encounter) {
    // The constructor takes its values in another order than the table: profession comes after the
    // three abilities, and weight after the description. Wilhelm's row of "Guard", 7, 7, 7, 150,
    // 250 is passed as 7, 7, 7, "Guard", 150, then the empty call, the description and 250.
    // Experience and weight are both Number and stand side by side in a row, so the compiler does
    // not notice if they are swapped.
    return world.add_being(std::make_unique<Creature>(
        std::move(name), "Unknown", strength, agility, intelligence, std::move(profession),
        experience, "", std::move(description), weight, std::string(encounter)));
  };
  // Built without the helper because race and call differ from everyone else's. The arguments
  // therefore stand in the constructor's order: 0 is the experience and 90 the weight.
  c.the_hero = world.add_being(std::make_unique<Creature>(
      "Hero", "Human", 5, 5, 5, "Knight", 0, "How did I get here?", "Lone adventurer", 90, ""));
  // clang-format off
  c.statue =        being("Unknown Guard",    "Guard",     6,  0, 11,  75, 120, "A forgotten soldier.", texts::statue_encounter);
  // Created alive like the others; equip_beings sets the status to dead. The encounter text is
  // empty.
  c.dead_prisoner = being("Unknown prisoner", "Prisoner",  8,  0, 11,  75, 120, "A dead prisoner.",     "");
  c.wilhelm =       being("Wilhelm",          "Guard",     7,  7,  7, 150, 250, "The brother.",         texts::wilhelm_encounter);
  c.siegfried =     being("Sigfried",         "Guard",    14, 14, 14, 400, 400, "The old champion.",    texts::siegfried_encounter);
  c.elfride =       being("Elfride",          "Guard",     8,  7,  6, 200, 300, "The sister.",          texts::elfride_encounter);
  // The three slaves share name, profession and description, so only their pointers, abilities and
  // encounter texts tell them apart. Strength and agility add up to 24 in each: 12 + 12, 13 + 11
  // and 14 + 10.
  c.unnamed1 =      being("Unnamed slave",    "Guard",    12, 12,  5, 150, 180, "Rabid slave.",         texts::unnamed1_encounter);
  c.unnamed2 =      being("Unnamed slave",    "Guard",    13, 11,  5, 150, 180, "Rabid slave.",         texts::unnamed2_encounter);
  c.unnamed3 =      being("Unnamed slave",    "Guard",    14, 10,  5, 150, 180, "Rabid slave.",         texts::unnamed3_encounter);
  // clang-format on

  // Weapons: kind, level, name, weight, durability, description, damage, hold, effect, effect
  // text. Every weapon is a melee weapon.
  const auto weapon = [&](std::string kind, std::int64_t level, std::string name, Number weight,
                          std::int64_t durability, std::string description, std::int64_t damage,
                          std::string hold, EffectMap effect, std::string effect_text) {
    // "Melee" is put between the hold and the effect here, so a weapon of another sort would need
    // a further parameter in the helper.
    return world.add_item<Weapon>(std::move(kind), level, std::move(name), weight, durability,
                                  std::move(description), damage, std::move(hold), "Melee",
                                  std::move(effect), std::move(effect_text));
  };
  // Passed by value, so each weapon gets its own empty map and none of them shares this one.
  const EffectMap none;
  // clang-format off
  c.stone =         weapon("a stone",              1, "Stone",                    2,    10,   "A stone from the wall.",                   4,  "One-handed", none, no_effects);
  c.wooden_baton =  weapon("a wooden baton",       2, "Wooden baton",             1,    30,   "A beaten in old wooden baton.",            10, "One-handed", none, no_effects);
  // Two equal axes are needed because an inventory slot holds a pointer: Wilhelm carries this one
  // and Elfride the next, and with a single object both would hold the same axe.
  c.knights_axe =   weapon("an axe",               2, "Knights axe",              4,    300,  "A well balanced axe crafted for knights.", 25, "Two-handed", none, no_effects);
  c.knights_axe2 =  weapon("an axe",               2, "Knights axe",              4,    300,  "A well balanced axe crafted for knights.", 25, "Two-handed", none, no_effects);
  c.slicer =        weapon("a sword",              2, "Slicer",                   8,    40,   "An old heavy sword",                       15, "Two-handed", none, no_effects);
  // The effect is a fraction, 0.1 for the 10 % in the text. Number and text are separate
  // arguments, so a new value has to be written in both.
  c.long_sword =    weapon("a longsword",          5, "Longsword of the slurper", 2,    1500, "A long well forged sword",                 40, "Two-handed", {{"incr_lifesteal", 0.1}}, "10 % lifesteal");
  c.twin_dagger_a = weapon("a dagger",             3, "Twin dagger",              0.25, 50,   "An extremely sharp dagger",                15, "One-handed", none, no_effects);
  c.twin_dagger_b = weapon("a dagger",             3, "Twin dagger",              0.25, 50,   "An extremely sharp dagger",                15, "One-handed", none, no_effects);
  c.katana =        weapon("a katana",             4, "Damascus Katana",          0.5,  1500, "A beautiful but deadly Japanese sword",    25, "One-handed", none, no_effects);
  c.flail =         weapon("a morning star flail", 4, "Morning star",             4,    1500, "A morning star flail",                     50, "Two-handed", none, no_effects);
  // clang-format on

  // Armor: sort, kind, level, name, weight, durability, description, armor value. Only the
  // thinking cap carries magic.
  // clang-format off
  c.old_blanket =          armor<LegArmor>(world, "a blanket",          1, "Old blanket",          0.5, 3,    "A dirty old blanket.",                              0.5);
  c.worn_boots =           armor<Boots>   (world, "light boots",        1, "Leather boots",        2,   20,   "A pair of worn leather boots",                      8);
  c.elfrides_boots =       armor<Boots>   (world, "sturdy boots",       1, "Sturdy boots",         1.5, 20,   "A pair of strong boots good for walking",           4);
  // The knights' boots, helmet, leggings and breastplate each exist twice, one set for Wilhelm and
  // the one ending in 2 for Elfride. A set has armor values of 14, 9, 15 and 25, together 63; a
  // change to one piece has to be repeated in its twin to keep the two equal.
  c.knights_boots =        armor<Boots>   (world, "metal plated boots", 3, "Knights boots",        2,   40,   "Metal plated boots worn by knights",                14);
  c.knights_boots2 =       armor<Boots>   (world, "metal plated boots", 3, "Knights boots",        2,   40,   "Metal plated boots worn by knights",                14);
  c.knights_helmet =       armor<Helmet>  (world, "metal helmet",       1, "Knights helmet",       2,   20,   "Well forged helmet worn by knights",                9);
  c.knights_helmet2 =      armor<Helmet>  (world, "metal helmet",       1, "Knights helmet",       2,   20,   "Well forged helmet worn by knights",                9);
  // This row fills the last two parameters, which the other armor rows leave to their defaults of
  // an empty map and no_effects. The fraction 0.1 stands for the 10 % in the text.
  c.ysmeras_thinking_cap = armor<Helmet>  (world, "cap",                5, "Ysmeras thinking cap", 2,   20,   "A funny looking cap",                               2, {{"incr_xp", 0.1}}, "+10 % XP gain");
  c.iron_leggings =        armor<LegArmor>(world, "iron leggings",      1, "Iron leggings",        4,   30,   "A pair of iron leggings",                           10);
  c.knights_leggings =     armor<LegArmor>(world, "heavy leggings",     3, "Knights leg armor",    4,   30,   "Durable leg armor worn by knights",                 15);
  c.knights_leggings2 =    armor<LegArmor>(world, "heavy leggings",     3, "Knights leg armor",    4,   30,   "Durable leg armor worn by knights",                 15);
  c.rusty_breastplate =    armor<Armor>   (world, "breastplate",        1, "Rusty breastplate",    7.5, 35,   "A rusty breastplate",                               15);
  c.knights_breastplate =  armor<Armor>   (world, "heavy breastplate",  3, "Knights breastplate",  7.5, 35,   "Durable chest armor worn by knights",               25);
  c.knights_breastplate2 = armor<Armor>   (world, "heavy breastplate",  3, "Knights breastplate",  7.5, 35,   "Durable chest armor worn by knights",               25);
  c.generals_breastplate = armor<Armor>   (world, "bronze breastplate", 3, "Generals breastplate", 9,   3500, "Skillfully crafted armor for the highest military", 45);
  // clang-format on

  // Amulet and ring: kind, level, name, weight, durability, description, effect, effect text.
  // clang-format off
  c.amulet_of_precision = world.add_item<Amulet>("an amulet", 1, "Amulet of Precision", 0.05, 40, "A small glimmering object that seems to draw one closer to it.", EffectMap{{"incr_crit_chance", 10}}, "10 % increased crit chance");
  // The ring's value is a plain amount, 2 points of strength, and the amulet's is 10 for 10 %,
  // while incr_lifesteal and incr_xp hold fractions. The unit depends on the effect's name, so a
  // value cannot be carried over from one effect to another unchanged.
  c.ring_of_strength =    world.add_item<Ring>(  "a ring",    2, "Ring of Strength",    0.05, 40, "A golden ring.",                                                  EffectMap{{"incr_strength", 2}},     "Increases strength by 2");
  // clang-format on

  // Potions, food and water: kind, name, description, effect value, effect text. All of level
  // 1, weighing 0.1, durability 25, and all restore hitpoints.
  const auto potion = [&](std::string kind, std::string name, std::string description,
                          std::int64_t effect_value, std::string effect_text) {
    // The effect name is fixed here, so a row can change how much is restored but not what. The
    // amount and the text are given separately: 40 goes with "Restores 40 hitpoints".
    return world.add_item<Potion>(std::move(kind), 1, std::move(name), 0.1, 25,
                                  std::move(description), "restore_hitpoints", effect_value,
                                  std::move(effect_text));
  };
  // clang-format off
  c.heal_forty =      potion("a potion",      "Small healing potion", "A pleasant looking bottle with a soft glow to it.", 40, "Restores 40 hitpoints");
  c.bag_of_nuts =     potion("a bag of nuts", "A bag of nuts",        "A small linen bag filled with nuts.",               25, "Restores 25 hitpoints");
  c.old_cheese =      potion("old cheese",    "Old cheese",           "A piece of old smelly cheese.",                     25, "Restores 25 hitpoints");
  // One chunk for each of the three slaves, who carry them in Carry1. They are separate items, so
  // using up one leaves the others as they are.
  c.edible_remains1 = potion("edible tissue", "Chunk of tissue",      "A fresh chunk of tissue",                           30, "Restores 30 hitpoints");
  c.edible_remains2 = potion("edible tissue", "Chunk of tissue",      "A fresh chunk of tissue",                           30, "Restores 30 hitpoints");
  c.edible_remains3 = potion("edible tissue", "Chunk of tissue",      "A fresh chunk of tissue",                           30, "Restores 30 hitpoints");
  // clang-format on
  c.well_water = create_well_water(world);

  // Keys: name, description. All are of kind "key", level 1, weighing 0.05, durability 1000,
  // and belong to no container by name: doors and containers name their key item.
  const auto key = [&](std::string name, std::string description) {
    return world.add_item<Key>("key", 1, std::move(name), 0.05, 1000, std::move(description), "");
  };
  // What a key opens is decided in build_rooms_and_place, which hands this pointer to door five,
  // wilhelms_key to Wilhelm's cupboard and end_key to the last door. The names and descriptions
  // play no part in that link.
  c.gate_key = key("Gate key", "An iron key.");
  c.wilhelms_key = key("Small key", "A small shiny key");
  c.end_key = key("Gold key", "A beautiful golden key");

  // Every field has been filled by now. Returning the struct copies pointers alone, so all copies
  // refer to the same beings and items.
  return c;
}

// Needs a catalogue from create_catalogue, but not the rooms. The items handed out here are absent
// from the rooms and containers of build_rooms_and_place; an item added to both would be in two
// places at once.
void equip_beings(const Catalogue& c) {
  // A slot holds one pointer and is simply overwritten, so a second item given to the same slot
  // would replace the first. Level, weight and hold are not checked.
  const auto give = [](Creature* being, Slot slot, Item* item) { being->inventory[slot] = item; };
  give(c.statue, Carry1, c.gate_key);
  // The slicer is two-handed, yet it is entered in RHand alone, as are the axes and the long sword
  // below; no other slot is written for the second hand.
  give(c.statue, RHand, c.slicer);
  give(c.wilhelm, Carry4, c.wilhelms_key);
  give(c.wilhelm, Feet, c.knights_boots);
  give(c.wilhelm, Torso, c.knights_breastplate);
  give(c.wilhelm, Legs, c.knights_leggings);
  give(c.wilhelm, Head, c.knights_helmet);
  give(c.wilhelm, RHand, c.knights_axe);
  give(c.elfride, Feet, c.knights_boots2);
  give(c.elfride, Torso, c.knights_breastplate2);
  give(c.elfride, Legs, c.knights_leggings2);
  give(c.elfride, Head, c.knights_helmet2);
  give(c.elfride, RHand, c.knights_axe2);
  give(c.siegfried, RHand, c.long_sword);
  give(c.siegfried, Torso, c.generals_breastplate);
  give(c.unnamed1, Carry1, c.edible_remains1);
  give(c.unnamed2, Carry1, c.edible_remains2);
  give(c.unnamed3, Carry1, c.edible_remains3);

  // The prisoner in Long gone died long before the hero came; his description stays as it is.
  c.dead_prisoner->status = Life::Dead;
}

}  // namespace cellbound::content
