#include "screens/items/item_use.hpp"

#include <fmt/format.h>

#include "characters/equip.hpp"
#include "core/errors.hpp"
#include "core/ui.hpp"

namespace cellbound {

namespace {

constexpr std::string_view restore_hitpoints = "restore_hitpoints";

// Heals one point at a time, as long as the hero is below the maximum.
void heal(Game& game, const Potion& potion) {
  Creature& hero = game.hero();
  for (std::int64_t point = 0; Number(point) < potion.effect_value; ++point) {
    if (!(hero.hitpoints < hero.get_max_hp())) {
      game.console.print("You are now fully healed.");
      return;
    }
    hero.hitpoints += 1;
  }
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
