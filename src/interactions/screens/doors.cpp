/*
 * Moves the hero through doors and releases their locks by key, force or code. All three ways end
 * in the same `locked` flag, but only the key leads straight on into the next room. A successful
 * blow or code leaves the hero at the door, which then takes a later command to open.
 */
#include "interactions/screens/doors.hpp"

#include <fmt/format.h>

#include "core/ui.hpp"
#include "interactions/screens/pick_up.hpp"

namespace cellbound {

Next open_door(Game& game, Door& door, std::string_view no_key, Next after_no_key,
               KeyMessage key_message) {
  if (door.is_locked()) {
    Creature& hero = game.hero();
    if (!hero.inventory.holds(door.key)) {
      notice(game.console, no_key);
      return after_no_key;
    }
    notice(game.console, key_message == KeyMessage::NamesTheKey
                             ? fmt::format("You used the {} to open the door.", door.key->name)
                             : std::string("You used the key to open the door."));
    remove_item(hero, *door.key);
    door.locked = YesNo::No;
  }
  return pass_through(game, door);
}

// A current room other than `room_a` counts as the B side. The side is set along with the room, so
// the hero arrives at this same door over there.
Next pass_through(Game& game, Door& door) {
  if (game.world.active_room == door.room_a) {
    game.world.active_part = door.part_room_b;
    return next::Room{door.room_b};
  }
  game.world.active_part = door.part_room_a;
  return next::Room{door.room_a};
}

void break_attempt(Game& game, Door& door) {
  const Creature& hero = game.hero();
  // A two-handed weapon's marker in "L. hand" counts as holding something.
  const bool holds_something = !is_empty(hero.inventory[LHand]) || !is_empty(hero.inventory[RHand]);
  // Damage equal to `door_hp` is enough: 10 breaks a door of 10, 9 does not. Failed blows don't
  // add up, since `door_hp` is not lowered here.
  if (holds_something && hero.get_damage() >= door.door_hp) {
    notice(game.console,
           "With one hard blow you manage to break the lock and the door can now be opened.");
    door.locked = YesNo::No;
  } else {
    notice(game.console, "You don't have the power to break the door.");
  }
}

void enter_code(Game& game, Door& door) {
  // Taken exactly as typed: no case change, no trimming.
  const std::string code = game.console.prompt("Code: ");
  if (code == door.keycode) {
    notice(game.console, "You have entered the correct code and the door clicks open.");
    door.locked = YesNo::No;
  } else {
    notice(game.console, "You have entered an incorrect code.");
  }
}

}  // namespace cellbound
