#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "characters/inventory.hpp"
#include "core/number.hpp"
#include "core/states.hpp"

namespace cellbound {

class Console;

// The longest name a being can have, in bytes of UTF-8: the name prompt refuses a longer one,
// and a saved game holds none.
inline constexpr std::size_t max_name_bytes = 256;

// The hero and every other being. Fighting values are derived on demand from the base
// attributes and the items in the worn slots; nothing derived is stored.
struct Creature {
  Creature(std::string name, std::string race, std::int64_t strength, std::int64_t agility,
           std::int64_t intelligence, std::string profession, Number experience, std::string call,
           std::string description, Number weight, std::string encounter_text);

  std::string name;
  std::string race;
  std::int64_t strength;
  std::int64_t agility;
  std::int64_t intelligence;
  std::string profession;
  Number experience;
  std::string call;
  std::string description;
  Number weight;  // the body's own weight, not part of what it carries
  std::string encounter_text;
  Number exp_before_fight;
  Number hitpoints;
  Life status = Life::Alive;
  Inventory inventory;

  bool alive() const { return status == Life::Alive; }

  std::int64_t level() const;
  Number get_strength() const;
  Number get_agility() const;
  Number get_intelligence() const;
  Number get_crit_chance() const;
  Number get_lifesteal() const;
  Number get_armor() const;
  Number get_damage() const;
  Number get_block_chance() const;
  Number inventory_weight() const;
  Number get_carry_cap() const;
  Number get_initiative() const;
  Number get_max_hp() const;
  Number xp_bonus() const;
  // Prints the status sheet and pauses. Named by the game's rules, though it prints rather than
  // gets.
  void get_status(Console& console) const;

  // Hitpoints raised by stolen life, up to the most a being has (core/play_limits.hpp): an
  // endless fight of two beings that steal life never leaves the range a saved game holds.
  void steal_life(Number stolen);

  // Sum of one effect key over the effect-bearing items in the worn slots.
  Number bonus(std::string_view key) const;
};

// The level for an experience value (1 to 8).
std::int64_t check_level(Number experience);
// Experience still needed for the next level, or the text "Max level".
std::variant<Number, std::string> xp_to_next_lvl(Number experience);

}  // namespace cellbound
