#pragma once

#include "core/next.hpp"
#include "saves/save_folder.hpp"
#include "saves/save_record.hpp"
#include "world/game.hpp"

namespace cellbound {

// The save and load screens on the folder "Saved games" in the working directory.
Next show(Game& game, const next::Save&);
Next show(Game& game, const next::Load&);

// The same screens on a given saves folder.
Next save_screen(Game& game, const SaveFolder& folder);
// The save screen writing as the options say (tests change the bytes written through them).
Next save_screen_with(Game& game, const SaveFolder& folder, const SaveOptions& options);
Next load_screen(Game& game, const SaveFolder& folder);

// Makes a loaded game the game in play: the world, where the game stands and the visited flags
// are replaced together, and the old world with everything in it is gone. Returns the screen
// that follows.
Next play_loaded_game(Game& game, LoadedGame loaded);

}  // namespace cellbound
