/*
 * Builds a new world, collects the numbers its items and beings start with, adds what the shrines
 * offer and derives from these how much experience and how many attribute points the hero can
 * reach. The steps in work_out depend on their order: the experience factor reads the effects that
 * items and blessings have left in the domains, and each living being's gain is scaled by that
 * factor before it is summed. The result is worked out once and shared; points_for and
 * domain_edges only read it.
 */
#include "content/play_domains.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "characters/experience.hpp"
#include "characters/inventory.hpp"
#include "content/world_content.hpp"
#include "shrines/imbuement.hpp"

namespace cellbound {

namespace {

template <typename T>
void add_once(std::vector<T>& values, const T& value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

// Numbers are told apart by kind too: a weight of 2 is written "2", never "2.0".
void add_number(std::vector<Number>& values, Number value) {
  const auto same = [&](Number held) { return same_number(held, value); };
  if (std::none_of(values.begin(), values.end(), same)) values.push_back(value);
}

// Key and value count together: one key with two values makes two entries, while a pair that
// another item already gave adds nothing.
void add_effect(ItemDomain& domain, const std::string& key, Number value) {
  const auto same = [&](const auto& held) {
    return held.first == key && same_number(held.second, value);
  };
  if (std::none_of(domain.effects.begin(), domain.effects.end(), same)) {
    domain.effects.emplace_back(key, value);
  }
}

// The values follow the order of BeingStart's fields. The last, most_gain, starts at zero and is
// filled in by work_out for beings that are alive.
BeingStart start_of(const Creature& being) {
  return {being.name,   being.strength,  being.agility,  being.intelligence, being.experience,
          being.weight, being.hitpoints, !being.alive(), Number(0)};
}

// The casts are separate tests rather than a chain of else, so an item that passes several of them
// adds the numbers of each.
void add_item(PlayDomains& domains, const Item& item) {
  ItemDomain& domain = domains.items[static_cast<std::size_t>(item.type())];
  add_once(domain.levels, item.level);
  add_once(domain.durabilities, item.durability);
  add_number(domain.weights, item.weight);
  if (const auto* weapon = as<Weapon>(&item)) add_once(domain.damages, weapon->damage);
  if (const auto* shield = as<Shield>(&item)) {
    add_number(domain.block_values, shield->block_value);
    add_number(domain.block_chances, shield->block_chance);
  }
  if (const auto* piece = as<ArmorPiece>(&item))
    add_number(domain.armor_values, piece->armor_value);
  if (const auto* wearable = as<Wearable>(&item)) {
    domains.most_effects = std::max(domains.most_effects, wearable->effect.size());
    for (const auto& [key, value] : wearable->effect) add_effect(domain, key, value);
  }
  if (const auto* potion = as<Potion>(&item)) {
    add_once(domain.potion_effects, potion->effect);
    add_number(domain.potion_values, potion->effect_value);
  }
}

// A blessing gives an item without magic one effect.
void add_blessings(PlayDomains& domains) {
  for (const ItemType type : all_item_types) {
    const KindImbuements* offers = imbuements_for(type);
    if (!offers) continue;
    // Only raises the count to 1 where the world's items have no effects at all; a larger count
    // from add_item stands.
    domains.most_effects = std::max<std::size_t>(domains.most_effects, 1);
    for (const Imbuement& grade : offers->grades) {
      add_effect(domains.items[static_cast<std::size_t>(type)], std::string(grade.effect_key),
                 grade.value);
    }
  }
}

// The largest experience factor: every worn slot with the largest bonus any item may have.
Number largest_xp_factor(const PlayDomains& domains) {
  // Starting from zero keeps the factor from falling below 1 when no item has the bonus. With a
  // largest bonus of 0.1 and, say, five worn slots it is 1 + 5 * 0.1 = 1.5, whether or not such an
  // item exists for each slot.
  Number largest_bonus(0);
  for (const ItemDomain& domain : domains.items) {
    for (const auto& [key, value] : domain.effects) {
      if (key == "incr_xp") largest_bonus = std::max(largest_bonus, value);
    }
  }
  int worn_slots = 0;
  for (int slot = 0; slot < slot_count; ++slot) worn_slots += is_worn(slot) ? 1 : 0;
  return Number(1) + Number(worn_slots) * largest_bonus;
}

// The world lives only as long as this call, so the domains hold copies of its names and numbers
// and no pointers into it.
PlayDomains work_out() {
  PlayDomains domains;
  const std::unique_ptr<World> world = build_world();
  for (const auto& item : world->items) add_item(domains, *item);
  add_blessings(domains);
  domains.points_per_level = level_up_points;
  domains.hero = start_of(*world->hero);
  domains.most_experience = domains.hero.experience;
  // A winner without experience gains the most from any loser.
  const Number factor = largest_xp_factor(domains);
  const Creature novice("", "", 0, 0, 0, "", Number(0), "", "", Number(0), "");
  for (const auto& being : world->beings) {
    if (being.get() == world->hero) continue;
    BeingStart start = start_of(*being);
    // A being dead from the start keeps a gain of zero but still joins the others, so its numbers
    // stay part of the domains. With a hero starting at 10 and two living beings worth 150 and 60,
    // most_experience becomes 220.
    if (!start.dead_from_start) {
      start.most_gain = exp_gain(novice, *being) * factor;
      domains.most_experience += start.most_gain;
    }
    domains.others.push_back(std::move(start));
  }
  return domains;
}

// A whole 5 adds 4, 5 and 6. A real 0.5 adds the doubles directly below and above it, itself, and
// -0.5 and 1.5. Repeated numbers are kept.
void add_edges(std::vector<Number>& edges, Number value) {
  if (value.is_whole()) {
    const std::int64_t whole = value.as_whole();
    for (const std::int64_t near : {whole - 1, whole, whole + 1}) edges.push_back(Number(near));
  } else {
    const double real = value.as_double();
    edges.push_back(Number::real(std::nextafter(real, -std::numeric_limits<double>::infinity())));
    edges.push_back(value);
    edges.push_back(Number::real(std::nextafter(real, std::numeric_limits<double>::infinity())));
    edges.push_back(Number::real(real - 1));
    edges.push_back(Number::real(real + 1));
  }
}

// Values between the two ends are passed over: 1, 3 and 7 add 0, 1, 2 and 6, 7, 8. The early
// return is needed because an empty list has no smallest or largest element to dereference.
template <typename T>
void add_ends(std::vector<Number>& edges, const std::vector<T>& values) {
  if (values.empty()) return;
  const auto [low, high] = std::minmax_element(values.begin(), values.end(),
                                               [](const T& a, const T& b) { return a < b; });
  add_edges(edges, Number(*low));
  add_edges(edges, Number(*high));
}

}  // namespace

// Counts levels from the hero's starting level, not from zero. At 3 points a level, going from
// level 1 to 4 gives 9; experience below the start gives 0 rather than a negative number.
std::int64_t PlayDomains::points_for(Number experience) const {
  const std::int64_t levels = check_level(experience) - check_level(hero.experience);
  return points_per_level * std::max<std::int64_t>(levels, 0);
}

// The first call builds the world and later calls return the same object, so the reference stays
// valid while the program runs.
const PlayDomains& play_domains() {
  static const PlayDomains domains = work_out();
  return domains;
}

std::vector<Number> domain_edges() {
  const PlayDomains& domains = play_domains();
  std::vector<Number> edges;
  add_edges(edges, Number(0));
  add_edges(edges, Number::real(0.0));
  // The points at the highest reachable experience mark the upper end of an attribute: a strength
  // of 5 with 12 points adds edges around 5 and around 17. The loop below does this for the other
  // beings too, though they gain no points.
  const std::int64_t points = domains.points_for(domains.most_experience);
  std::vector<BeingStart> beings = domains.others;
  beings.push_back(domains.hero);
  for (const BeingStart& being : beings) {
    for (const std::int64_t attribute : {being.strength, being.agility, being.intelligence}) {
      add_edges(edges, Number(attribute));
      add_edges(edges, Number(attribute + points));
    }
    add_edges(edges, being.experience);
    add_edges(edges, being.weight);
    add_edges(edges, being.hitpoints);
  }
  add_edges(edges, domains.most_experience);
  for (const BeingStart& being : domains.others) add_edges(edges, being.most_gain);
  for (const ItemDomain& domain : domains.items) {
    add_ends(edges, domain.levels);
    add_ends(edges, domain.durabilities);
    add_ends(edges, domain.damages);
    add_ends(edges, domain.weights);
    add_ends(edges, domain.armor_values);
    add_ends(edges, domain.block_values);
    add_ends(edges, domain.block_chances);
    add_ends(edges, domain.potion_values);
    // Values are taken one by one instead of by their ends, since effects with different keys
    // share no common range.
    for (const auto& [key, value] : domain.effects) add_edges(edges, value);
  }
  return edges;
}

}  // namespace cellbound
