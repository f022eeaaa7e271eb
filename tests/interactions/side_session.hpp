#pragma once

#include <string>
#include <vector>

#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

// A game standing in one room, ready to explore one of its sides with scripted lines.
struct SideSession {
  SideSession(int room_code, Side side) : side(side) {
    Game& game = session.game;
    game.world.active_room = &game.content->room(room_code);
    // Already visited: its room screen shows the menu at once.
    game.visited.setDiscovery(*game.world.active_room);
  }

  SideList& list() { return session.game.room().events[side]; }
  Creature& hero() { return session.game.hero(); }
  Item& item(std::string_view name) { return find_item(session.game, name); }

  // Explores the side with these lines; returns every screen shown, the first being the one
  // before anything was cleared.
  const std::vector<std::string>& explore(std::vector<std::string> lines) {
    session.play(std::move(lines), next::Explore{side});
    return session.screens();
  }

  Session session;
  Side side;
};

// The room screen's menu starts with the room's name between plus signs.
inline bool is_room_screen(const std::string& screen, std::string_view room_name) {
  return screen.rfind("+" + std::string(room_name) + "+\n", 0) == 0;
}

}  // namespace cellbound::testing
