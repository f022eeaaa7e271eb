#pragma once

#include <string_view>

#include "core/next.hpp"
#include "world/game.hpp"

namespace cellbound {

// What a door menu says when the hero opens a locked door without its key.
inline constexpr std::string_view no_key_message =
    "The door is locked and you don't have the key to open it.";
inline constexpr std::string_view no_code_message =
    "The door is locked and requires the right code to be opened.";

// How the key message reads: "You used the Gold key to open the door." or "You used the key
// to open the door."
enum class KeyMessage { NamesTheKey, PlainKey };

// Opens the door: a locked door without its key in any slot shows `no_key` and leads to
// `after_no_key`; with its key the key is used up and the door unlocked; an unlocked door (or
// one just unlocked) is passed through at once.
Next open_door(Game& game, Door& door, std::string_view no_key, Next after_no_key,
               KeyMessage key_message);

// Walks through to the room on the other side and stands at the same door there.
Next pass_through(Game& game, Door& door);

// Something in a hand and enough damage break the lock; otherwise nothing changes. Either way
// a message and a pause; the door is not passed.
void break_attempt(Game& game, Door& door);

// Reads a code after "Code: " on the current screen and compares it exactly with the door's.
void enter_code(Game& game, Door& door);

}  // namespace cellbound
