#include "screens/items/item_use.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "characters/equip.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"

namespace cellbound {

namespace {

constexpr std::string_view restore_hitpoints = "restore_hitpoints";

// How many whole numbers from 0 up lie below a value: the points that a value holds, one at a
// time.
std::int64_t whole_numbers_below(Number value) {
  if (!(value > Number(0))) return 0;
  return value.is_whole() ? value.as_whole()
                          : Number::real(std::ceil(value.as_double())).as_whole();
}

// Heals point by point up to the first point at or above the maximum, which may overshoot it by
// a fraction; worked out at once, so a draught of any size costs the same.
void heal(Game& game, const Potion& potion) {
  Creature& hero = game.hero();
  const Number most = hero.get_max_hp();
  const std::int64_t points = whole_numbers_below(potion.effect_value);
  const std::int64_t to_full =
      hero.hitpoints < most ? whole_numbers_below(most - hero.hitpoints) : 0;
  // Nothing added when nothing is healed: -0.0 stays as it prints.
  if (const std::int64_t healed = std::min(points, to_full); healed > 0) hero.hitpoints += healed;
  if (points > to_full) game.console.print("You are now fully healed.");
}

Next drink(Game& game, int slot, const Potion& potion) {
  Console& console = game.console;
  Creature& hero = game.hero();
  console.clear();
  console.print(fmt::format("You used {}.", potion.name));
  const bool heals = potion.effect == restore_hitpoints;
  if (heals) heal(game, potion);
  // Used up, also when it healed nothing.
  vacate(hero, slot);
  if (heals) {
    console.print(
        fmt::format("Your HP is now {} (of {}).", hero.hitpoints.round(0), hero.get_max_hp()));
  }
  console.pause();
  return next::Inventory{};
}

}  // namespace

Next use_item(Game& game, int slot, Item& item) {
  switch (item.type()) {
    case ItemType::Potion:
      return drink(game, slot, *as<Potion>(&item));
    case ItemType::Ring:
    case ItemType::Readable:
      // Nothing to show: the screen stays empty until Enter.
      game.console.pause();
      return next::Inventory{};
    default:
      notice(game.console,
             fmt::format("{} is {} and cannot be used like that.", item.name, item.kind));
      return next::Inventory{};
  }
}

Next read_item(Game& game, const Item& item) {
  const auto* readable = as<Readable>(&item);
  if (!readable) throw InvalidCommand{};
  Console& console = game.console;
  for (const auto& [page, text] : readable->content) {
    console.clear();
    console.print(fmt::format("---- {} ----", readable->name));
    print_prose(console, fmt::format("Page {}: {}", page, text));
    console.pause();
  }
  return next::Inventory{};
}

}  // namespace cellbound
