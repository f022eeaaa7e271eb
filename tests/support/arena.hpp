#pragma once

#include <gtest/gtest.h>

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
    Area& armory = game.world->room(room::armory);
    armory.events[Side::West] = {&enemy};
    game.state.active_room = &armory;
    game.visited.setDiscovery(armory);
    game.hero().name = "Ann";
  }
  // The draws given are the fight's blows: one given and never drawn fails the test, as one drawn
  // and never given does.
  ~Arena() { EXPECT_EQ(session.random.draws_left(), 0u) << "draws given but never drawn"; }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Approaches the enemy and plays these lines with these draws.
  void play(std::vector<std::string> lines, const std::vector<double>& draws = {}) {
    play_from(next::Explore{Side::West}, std::move(lines), draws);
  }
  // Plays on from the screen given.
  void play_from(Next from, std::vector<std::string> lines, const std::vector<double>& draws = {}) {
    for (double draw : draws) session.random.feed(draw);
    session.play(std::move(lines), std::move(from));
  }

  const std::vector<std::string>& screens() const { return session.screens(); }
  Creature& hero() { return game.hero(); }
  SideList& side() { return game.world->room(room::armory).events[Side::West]; }

  Session session;
  Game& game = session.game;
  Creature& enemy;
};

}  // namespace cellbound::testing
