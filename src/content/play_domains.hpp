#pragma once

// The values that play can give the numbers of a game, worked out once from the world as a new
// game builds it, from the shrines' blessings and from the rules that change them. The reader
// of saved games refuses a game with any other value (saves/checks/domain_checks.hpp), and the
// fuzz target of loaded games aims its changes at the edges of these domains.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/number.hpp"
#include "items/item.hpp"

namespace cellbound {

// A being as the world creates it.
struct BeingStart {
  std::string name;
  std::int64_t strength = 0;
  std::int64_t agility = 0;
  std::int64_t intelligence = 0;
  Number experience;
  Number weight;
  Number hitpoints;
  bool dead_from_start = false;
  // The most experience beating it can give the hero: the largest gain the rules allow, with
  // every worn slot holding the largest experience bonus of any item.
  Number most_gain;
};

// Play never changes an item's numbers, only its texts and, by a blessing, its effect: each
// number of an item is one that the world gives an item of its kind.
struct ItemDomain {
  std::vector<std::int64_t> levels;
  std::vector<std::int64_t> durabilities;
  std::vector<std::int64_t> damages;
  std::vector<Number> weights;
  std::vector<Number> armor_values;
  std::vector<Number> block_values;
  std::vector<Number> block_chances;
  std::vector<std::string> potion_effects;
  std::vector<Number> potion_values;
  // An effect key and value that the world or a shrine's blessing gives an item of the kind.
  std::vector<std::pair<std::string, Number>> effects;
};

struct PlayDomains {
  BeingStart hero;
  // The other beings: play never changes their attributes, experience or weight.
  std::vector<BeingStart> others;
  std::array<ItemDomain, all_item_types.size()> items;
  // The most effect keys one item holds: the world's and a blessing's.
  std::size_t most_effects = 0;
  // Each level-up hands out this many attribute points.
  std::int64_t points_per_level = 0;
  // The most experience the hero can have won: its start and the most gain of every being that
  // the world makes alive, beaten once each.
  Number most_experience;

  const ItemDomain& of(ItemType type) const { return items[static_cast<std::size_t>(type)]; }
  // The base attribute points the hero may have gained with this much experience.
  std::int64_t points_for(Number experience) const;
};

const PlayDomains& play_domains();

// Every end of every domain above, with its neighbours one past it (whole numbers) or the next
// representable values (reals), and the numbers just beside 0: for the fuzz target.
std::vector<Number> domain_edges();

}  // namespace cellbound
