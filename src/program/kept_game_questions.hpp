#pragma once

#include <string>

#include "core/console.hpp"
#include "saves/save_record.hpp"

namespace cellbound {

// The questions a player at a terminal is asked about the kept game. Each takes y (or just
// Enter) for yes and n for no, asks again after anything else, and takes the end of input for
// no answer at all.
enum class Answer { Yes, No, None };

// The kept game as the questions name it: "Ann, level 2, in room Nursery".
std::string kept_game_named(const LoadedGame& kept);

// Before "Your name:", or when play goes on past a recording's end: whether to take up the game
// kept earlier, named by its hero, level and room. Below what the screen shows already.
Answer ask_to_take_up(Console& console, const LoadedGame& kept);

// After the death screens: whether to go on from the game kept before the fatal fight.
Answer ask_to_take_back_death(Console& console);

}  // namespace cellbound
