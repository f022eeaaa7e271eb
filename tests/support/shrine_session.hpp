#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "support/session.hpp"

namespace cellbound::testing {

inline const std::string temple_shrine = "temple_shrine";

inline const std::string blessing_heading =
    "Which one of your items do you wish to imbue with magic powers?\nChoose wisely! One blessing "
    "will deplete this shrine for ever.\n\n";
inline const std::string blessing_footer =
    "(H) Blessing of health\n--------------\n(B) Back\n\n"
    "Command: ";

// The hero standing at a side of the Sanctuary, whose shrine is at the North side.
struct ShrineSession {
  explicit ShrineSession(Side side = Side::North, std::int64_t room_code = room::sanctuary) {
    Game& game = session.game;
    game.state.active_room = &game.world->room(room_code);
    game.state.active_part = side;
    game.visited.setDiscovery(*game.state.active_room);
  }

  Game& game() { return session.game; }
  Creature& hero() { return session.game.hero(); }
  Item& give(std::string_view name, int slot) { return testing::give(session.game, name, slot); }
  const std::vector<std::string>& spent() { return session.game.state.spent_shrines; }

  // Plays these lines on the room screen of the current room.
  const std::vector<std::string>& at_room(std::vector<std::string> lines) {
    session.play(std::move(lines), next::Room{session.game.room().code});
    return session.screens();
  }
  // Plays these lines on the imbuement screen for an item that the hero holds.
  const std::vector<std::string>& imbue(const Item& item, std::vector<std::string> lines) {
    const auto slot = hero().inventory.find(&item);
    if (!slot) throw std::invalid_argument("the hero does not hold " + item.name);
    session.play(std::move(lines), next::Imbue{*slot, temple_shrine});
    return session.screens();
  }

  Session session;
};

inline bool is_blessing_screen(const std::string& screen) {
  return screen.rfind(blessing_heading, 0) == 0;
}

}  // namespace cellbound::testing
