#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/lines.hpp"

namespace cellbound::testing {

// One of the tests' own files (moves, screens, saved games), whole, by its path under tests/.
inline std::string test_file(std::string_view name) {
  const std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path().parent_path() / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file's bytes, whole; empty when it cannot be read.
inline std::string whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The typed lines of the moves that win the whole game with seed 1.
inline std::vector<std::string> seed_one_moves() {
  return moves_of(test_file("whole_game/whole_game_seed1_moves.txt"));
}

// Those moves as typed, each with its line break: from the one at `from` (0 for the first) up
// to the one at `to`, without it.
inline std::string seed_one_typed(std::size_t to, std::size_t from = 0) {
  const std::vector<std::string> moves = seed_one_moves();
  std::string typed;
  for (std::size_t i = from; i < to && i < moves.size(); ++i) typed += moves[i] + "\n";
  return typed;
}

}  // namespace cellbound::testing
