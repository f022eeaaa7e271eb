#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

// The draws of one blow that is neither critical nor blocked, with no spread.
inline std::vector<double> plain_blow() { return {100, 1.0, 100}; }
inline std::vector<double> plain_blows(int count) {
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) {
    for (double draw : plain_blow()) draws.push_back(draw);
  }
  return draws;
}

// The hero in the Armory (already seen) and an enemy of given values alone at its West side.
struct Arena {
  explicit Arena(std::int64_t strength = 1, std::int64_t agility = 1, std::int64_t intelligence = 1,
                 Number experience = 75)
      : enemy(*game.world->add_being(
            std::make_unique<Creature>("Brute", "Unknown", strength, agility, intelligence, "Guard",
                                       experience, "", "A brute.", 100, "The brute growls."))) {
    Area& armory = game.world->room(5);
    armory.events[Side::West] = {&enemy};
    game.state.active_room = &armory;
    game.visited.setDiscovery(armory);
    game.hero().name = "Ann";
  }

  // Approaches the enemy and plays these lines with these draws; returns the exit status.
  int play(std::vector<std::string> lines, const std::vector<double>& draws = {}) {
    for (double draw : draws) session.random.feed(draw);
    return session.play(std::move(lines), next::Explore{Side::West});
  }
  // Plays on from the screen given.
  int play_from(Next from, std::vector<std::string> lines, const std::vector<double>& draws = {}) {
    for (double draw : draws) session.random.feed(draw);
    return session.play(std::move(lines), std::move(from));
  }

  const std::vector<std::string>& screens() const { return session.screens(); }
  Creature& hero() { return game.hero(); }
  SideList& side() { return game.world->room(5).events[Side::West]; }

  Session session;
  Game& game = session.game;
  Creature& enemy;
};

}  // namespace cellbound::testing
