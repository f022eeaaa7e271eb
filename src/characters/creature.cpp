/*
 * Works out a creature's figures, such as damage, armor and level, from its stored base values and
 * the items it wears. The getters keep no result: each call walks the inventory again, so a
 * changed item counts at the next call. Effects are summed by key in bonus(), the three attribute
 * getters add them to the base values, and damage, crit chance, initiative, capacity and maximum
 * hitpoints build on those.
 */
#include "characters/creature.hpp"

#include <array>

#include <fmt/format.h>

#include "core/console.hpp"
#include "core/play_limits.hpp"
#include "items/item.hpp"

namespace cellbound {

namespace {

// Lower bounds of levels 2 to 8, then the last count toward 12800.
constexpr std::array<std::int64_t, 8> level_thresholds = {100,  200,  400,  800,
                                                          1600, 3200, 6400, 12800};

// The sum of a value over the worn items of one kind (Wearable, ArmorPiece, Weapon).
template <typename Kind, typename Value>
Number sum_over_worn(const Inventory& inventory, Value value) {
  Number sum = 0;
  // Slots from first_carry_slot on are only carried, so a weapon there adds nothing.
  for (int slot = 0; slot < first_carry_slot; ++slot) {
    if (const auto* item = as<Kind>(item_in(inventory[slot]))) sum += value(*item);
  }
  return sum;
}

}  // namespace

// Starting hitpoints come from base strength alone, before any item counts: strength 6 gives 20 +
// 5 * 6 = 50.
Creature::Creature(std::string name, std::string race, std::int64_t strength, std::int64_t agility,
                   std::int64_t intelligence, std::string profession, Number experience,
                   std::string call, std::string description, Number weight,
                   std::string encounter_text)
    : name(std::move(name)),
      race(std::move(race)),
      strength(strength),
      agility(agility),
      intelligence(intelligence),
      profession(std::move(profession)),
      experience(experience),
      call(std::move(call)),
      description(std::move(description)),
      weight(weight),
      encounter_text(std::move(encounter_text)),
      exp_before_fight(experience),
      hitpoints((Number(20) + Number(5) * Number(strength)).round(1)) {}

std::int64_t check_level(Number experience) {
  std::int64_t level = 1;
  // The thresholds rise, so the last one reached decides: 400 passes 100, 200 and 400 and gives
  // level 4. The final entry is left out, which keeps level 8 the highest.
  for (std::size_t i = 0; i + 1 < level_thresholds.size(); ++i) {
    if (experience >= Number(level_thresholds[i])) level = static_cast<std::int64_t>(i) + 2;
  }
  return level;
}

// From 6400 on the level stays 8, yet points are still counted toward 12800; the text comes only
// from there on.
std::variant<Number, std::string> xp_to_next_lvl(Number experience) {
  for (const std::int64_t threshold : level_thresholds) {
    if (experience < Number(threshold)) return Number(threshold) - experience;
  }
  return std::string("Max level");
}

std::int64_t Creature::level() const { return check_level(experience); }

Number Creature::bonus(std::string_view key) const {
  return sum_over_worn<Wearable>(
      inventory, [&](const Wearable& wearable) { return effect_value(wearable.effect, key); });
}

Number Creature::get_strength() const { return Number(strength) + bonus("incr_strength"); }
Number Creature::get_agility() const { return Number(agility) + bonus("incr_agility"); }
Number Creature::get_intelligence() const {
  return Number(intelligence) + bonus("incr_intelligence");
}

// Worn agility counts too: agility 10 with a crit bonus of 3 gives 8.
Number Creature::get_crit_chance() const {
  return bonus("incr_crit_chance") + Number(0.5) * get_agility();
}

Number Creature::get_lifesteal() const { return bonus("incr_lifesteal"); }

Number Creature::get_armor() const {
  return sum_over_worn<ArmorPiece>(inventory,
                                   [](const ArmorPiece& piece) { return piece.armor_value; });
}

Number Creature::get_damage() const {
  return get_agility() + get_strength() +
         sum_over_worn<Weapon>(inventory,
                               [](const Weapon& weapon) { return Number(weapon.damage); });
}

// Only the two hand slots are looked at, and two shields add up.
Number Creature::get_block_chance() const {
  Number sum = 0;
  for (const int slot : {LHand, RHand}) {
    if (const auto* shield = as<Shield>(item_in(inventory[slot]))) {
      sum += shield->block_chance;
    }
  }
  return sum;
}

Number Creature::inventory_weight() const {
  Number sum = 0;
  for (const auto& content : inventory.slots) {
    if (const Item* item = item_in(content)) sum += item->weight;
  }
  // Worn and carried items both weigh. Rounding once, after the sum, keeps small errors from
  // adding up per item.
  return sum.round(2);
}

Number Creature::get_carry_cap() const { return (Number(10) + get_strength()).round(0); }

Number Creature::get_initiative() const {
  // The bonus is a fraction: agility 12, intelligence 8 and a bonus of 0.5 give 2 * 1.5 = 3.
  return (get_agility() + get_intelligence()) / Number(10) * (Number(1) + bonus("incr_initiative"));
}

Number Creature::get_max_hp() const {
  // Rounding before cutting matters: a product of 114.99999 becomes 115, where cutting alone would
  // give 114.
  return ((Number(20) + Number(5) * get_strength()) * (Number(1) + bonus("incr_hp")))
      .round(1)
      .trunc();
}

void Creature::steal_life(Number stolen) {
  const Number raised = hitpoints + stolen;
  // The cap takes the kind of the raised value, so hitpoints that became real stay real when
  // capped: 45 + 10.5 with a maximum of 50 gives a real 50.
  const Number most =
      raised.is_real() ? Number::real(static_cast<double>(max_hitpoints)) : Number(max_hitpoints);
  hitpoints = raised > most ? most : raised;
}

Number Creature::xp_bonus() const { return Number(1) + bonus("incr_xp"); }

void Creature::get_status(Console& console) const {
  console.print("--------------- Hero information --------------------");
  console.print(fmt::format("Hero name: \t\t{}\n", name));
  console.print(
      fmt::format("Current hitpoints: \t{} (Max: {})\n", hitpoints.round(1), get_max_hp()));
  console.print(fmt::format("Base damage: \t\t{}", get_damage().trunc()));
  console.print(fmt::format("Crit. chance: \t\t{} %", get_crit_chance()));
  // Lifesteal is a fraction, 0.05 shown as 5 %, while crit chance above is printed as it stands.
  if (get_lifesteal() > Number(0)) {
    console.print(
        fmt::format("Lifesteal: \t\t{} %", Number::real(get_lifesteal().as_double() * 100)));
  }
  console.print(fmt::format("Base armor: \t\t{}\n", get_armor().trunc()));
  console.print(fmt::format("Carried weight: \t{} kg (Capacity: {} kg)", inventory_weight(),
                            get_carry_cap()));
  console.print(fmt::format("Initiative: \t\t{}\n", get_initiative().round(1)));
  console.print(fmt::format("Strength: \t\t[{}]", get_strength()));
  console.print(fmt::format("Agility: \t\t[{}]", get_agility()));
  console.print(fmt::format("Intelligence: \t\t[{}]\n", get_intelligence()));
  console.print(fmt::format("Experience: \t\t{}", experience.trunc()));
  if (xp_bonus() > Number(1)) {
    // Rounding drops the remainder that subtracting 1 from a real factor such as 1.1 can leave.
    const Number percent = Number::real((xp_bonus() - Number(1)).as_double() * 100).round(0);
    console.print(fmt::format("XP gain bonus: \t\t{} %", percent));
  }
  console.print(fmt::format("Current level: \t\t{}", level()));
  const auto to_next = xp_to_next_lvl(experience);
  if (const auto* points = std::get_if<Number>(&to_next)) {
    console.print(fmt::format("XP to next level: \t{}", points->trunc()));
  } else {
    console.print(fmt::format("XP to next level: \t{}", std::get<std::string>(to_next)));
  }
  console.print("-----------------------------------------------");
  console.pause();
}

}  // namespace cellbound
