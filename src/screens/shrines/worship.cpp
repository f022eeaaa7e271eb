/*
 * Spends a room's shrine on one blessing. Worship finds the shrine at the hero's side and hands
 * its name on inside the next screen's value, so Bless and Imbue need not look it up again. Bless
 * offers full health or a choice of item, and Imbue a grade of magic for the item in the chosen
 * slot. Both blessings end in spend, which adds the shrine to game.state.spent_shrines, the list
 * Worship checks before it lets the hero go on. A refusal or a step back leaves that list as it
 * was.
 */
#include "screens/shrines/worship.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/errors.hpp"
#include "core/ui.hpp"
#include "screens/sides/menus.hpp"
#include "screens/world/room_screen.hpp"
#include "shrines/imbuement.hpp"

namespace cellbound {

namespace {

bool is_spent(const Game& game, const std::string& shrine) {
  const auto& spent = game.state.spent_shrines;
  return std::find(spent.begin(), spent.end(), shrine) != spent.end();
}

// One blessing spends the shrine for good.
Next spend(Game& game, const std::string& shrine) {
  game.state.spent_shrines.push_back(shrine);
  return room_screen(game);
}

Next health_blessing(Game& game, const std::string& shrine) {
  Console& console = game.console;
  console.clear();
  console.print("This blessing does nothing but give you full health.");
  console.print("Do you want to receive this blessing?");
  const std::string answer = read_command(console);
  if (answer == "yes" || answer == "y" || answer == "ok") {
    console.clear();
    // Full health is the maximum exactly, even for a hero above it after lifesteal.
    game.hero().hitpoints = game.hero().get_max_hp();
    console.print("Your health is now restored. Go in preace!");
    console.pause();
    return spend(game, shrine);
  }
  // Any answer but a yes goes back to the item choice with the shrine unspent; a plain no just
  // gets a kinder message.
  notice(console, answer == "no" || answer == "n" || answer == "not" ? "As you wish." : not_valid);
  return next::Bless{shrine};
}

// Whether the item carries magic already. A potion's effect is a text and always counts.
bool has_effect(const Item& item) {
  if (item.type() == ItemType::Potion) return true;
  // Null for an item that is not wearable, which then counts as one without magic.
  const auto* wearable = as<Wearable>(&item);
  return wearable && !wearable->effect.empty();
}

// Expects an item without magic and a hero who meets the requirement, both checked by the Imbue
// screen, because the old effect is replaced here and not merged.
Next apply(Game& game, Wearable& item, const Imbuement& imbuement, bool restores_health,
           const std::string& shrine) {
  Console& console = game.console;
  console.clear();
  item.effect = {{std::string(imbuement.effect_key), imbuement.value}};
  item.effect_text = std::string(imbuement.effect_text);
  // Changed before the message below, which shows the name with its suffix.
  item.name += imbuement.suffix;
  // Counts the new effect when the item is worn.
  if (restores_health) game.hero().hitpoints = game.hero().get_max_hp();
  console.print(fmt::format("{} has now been imbued with {}.", item.name, item.effect_text));
  console.pause();
  return spend(game, shrine);
}

}  // namespace

Next show(Game& game, const next::Worship&) {
  Console& console = game.console;
  const Area& room = game.room();
  const auto here = room.shrines.find(game.state.active_part);
  // A spent shrine fails this test and goes on to the depleted message.
  if (here != room.shrines.end() && !is_spent(game, here->second)) {
    console.print("You lower down and assume the old sacred pose. Oh, the gods must be pleased!");
    console.pause();
    return next::Bless{here->second};
  }
  // Looks at all shrines of the room, not just the one at this side, so a side without a shrine
  // gets the depleted message too once a shrine in the room is spent.
  const bool depleted =
      std::any_of(room.shrines.begin(), room.shrines.end(),
                  [&](const auto& shrine) { return is_spent(game, shrine.second); });
  if (depleted) {
    return refuse(game, "This shrine is now depleted.", RefuseOn::ClearedScreen, room_screen(game));
  }
  return refuse(game, "This is not the right place for that.", RefuseOn::SameScreen,
                room_screen(game));
}

Next show(Game& game, const next::Bless& screen) {
  Console& console = game.console;
  Creature& hero = game.hero();
  console.clear();
  console.print(
      "Which one of your items do you wish to imbue with magic powers?\nChoose wisely! One "
      "blessing will deplete this shrine for ever.\n");
  // Numbered by the slot's place, so empty slots leave gaps.
  for (int slot = 0; slot < slot_count; ++slot) {
    if (const Item* item = item_in(hero.inventory[slot])) {
      console.print(fmt::format("({}) {}", slot + 1, item->name));
    }
  }
  console.print("(H) Blessing of health");
  console.print("--------------");
  console.print("(B) Back");
  const std::string command = read_command(console);
  if (command == "h") return health_blessing(game, screen.shrine);
  if (command == "b") return room_screen(game);
  const auto number = parse_exact_number(command);
  // The typed number is one above the slot: "5" means slot 4. The number of an empty slot falls
  // through to the refusal, like any other wrong input.
  if (number && *number >= 1 && *number <= slot_count) {
    const int slot = *number - 1;
    if (hero.inventory.item_at(slot)) return next::Imbue{slot, screen.shrine};
  }
  return refuse(game, not_valid, RefuseOn::ClearedScreen, screen);
}

Next show(Game& game, const next::Imbue& screen) {
  // The way back to the item choice, still for the same shrine.
  const next::Bless blessing{screen.shrine};
  Item* const named = game.hero().inventory.item_at(screen.slot);
  // The slot was emptied since the item was chosen: the choice is offered again.
  if (!named) return blessing;
  Item& item = *named;
  Console& console = game.console;
  console.clear();
  console.print(fmt::format("Current intelligence: {}\n", game.hero().get_intelligence()));
  // Keys and books carry no effect at all: nothing here can be done with them.
  if (item.type() == ItemType::Key || item.type() == ItemType::Readable) throw InvalidCommand{};
  // Has to come before apply can be reached, since apply overwrites the effect. Potions stop here
  // too, as has_effect counts them all.
  if (has_effect(item)) {
    return refuse(game, "This item already has a magic property.", RefuseOn::ClearedScreen,
                  blessing);
  }
  auto* wearable = as<Wearable>(&item);
  const KindImbuements* offers = imbuements_for(item.type());
  if (!wearable || !offers) {
    // Amulets and rings without magic: no blessing exists for them.
    return refuse(game, "\nThat's not a valid command.", RefuseOn::ClearedScreen, blessing);
  }

  console.print("Imbuement:\t\t\t\tEffect:\t\t\tRequires:");
  for (const Imbuement& grade : offers->grades) console.print(grade.menu_line);
  if (!offers->note.empty()) console.print(offers->note);
  console.print("--------------");
  console.print("(B) Back");
  const std::string command = read_command(console);
  if (command == "b") {
    console.clear();
    return blessing;
  }
  // Grades are typed by their place, counted from 1: "2" picks grades[1]. They are compared as
  // text, and input that matches none, such as an empty line, ends at the refusal below the loop.
  for (std::size_t grade = 0; grade < offers->grades.size(); ++grade) {
    if (command != std::to_string(grade + 1)) continue;
    const Imbuement& imbuement = offers->grades[grade];
    // Intelligence equal to the requirement is enough: where 10 is required, 9 is refused and 10
    // passes. The same screen follows a refusal, so another grade can be tried.
    if (game.hero().get_intelligence() < Number(imbuement.requirement)) {
      return refuse(game, "You require more intelligence.", RefuseOn::ClearedScreen, screen);
    }
    return apply(game, *wearable, imbuement, offers->restores_health, screen.shrine);
  }
  return refuse(game, not_valid, RefuseOn::ClearedScreen, screen);
}

}  // namespace cellbound
