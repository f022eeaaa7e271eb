#include "core/states.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace cellbound {
namespace {

// Every state with the text it prints and saves; the text must read back as the same state.
template <typename State>
struct StateText {
  State state;
  std::string_view text;
};

template <typename State, std::size_t N>
void expect_round_trips(const StateText<State> (&cases)[N],
                        std::optional<State> (*parse)(std::string_view)) {
  for (const auto& c : cases) {
    EXPECT_EQ(fmt::format("{}", c.state), c.text);
    EXPECT_EQ(fmt::format("[{:>8}]", c.state), fmt::format("[{:>8}]", c.text)) << c.text;
    EXPECT_EQ(format_as(c.state), c.text);
    EXPECT_EQ(parse(c.text), c.state) << c.text;
  }
}

TEST(StatesTest, EachStatePrintsItsExactTextAndReadsItBack) {
  const StateText<YesNo> yes_no[] = {{YesNo::Yes, "yes"}, {YesNo::No, "no"}};
  expect_round_trips(yes_no, parse_yes_no);
  const StateText<LockState> lock[] = {{LockState::Locked, "locked"},
                                       {LockState::Unlocked, "unlocked"}};
  expect_round_trips(lock, parse_lock_state);
  const StateText<Life> life[] = {{Life::Alive, "alive"}, {Life::Dead, "dead"}};
  expect_round_trips(life, parse_life);
}

// A saved game holding anything but the exact text of a state is refused, so near misses and
// the other states' texts read as nothing.
TEST(StatesTest, AnyOtherTextReadsAsNoState) {
  const std::string_view others[] = {
      "",
      "yes ",
      " yes",
      "Yes",
      "YES",
      "y",
      "n",
      "No",
      "no\n",
      "true",
      "1",
      "0",
      "Locked",
      "lock",
      "unlock",
      "locked ",
      "alive ",
      "Alive",
      "Dead",
      "deceased",
      "yesno",
      "ye",
      std::string_view("no\0", 3),
  };
  for (const std::string_view text : others) {
    EXPECT_EQ(parse_yes_no(text), std::nullopt) << text;
    EXPECT_EQ(parse_lock_state(text), std::nullopt) << text;
    EXPECT_EQ(parse_life(text), std::nullopt) << text;
  }
  // One state's texts are no other state's.
  for (const std::string_view text : {"locked", "unlocked", "alive", "dead"}) {
    EXPECT_EQ(parse_yes_no(text), std::nullopt) << text;
  }
  for (const std::string_view text : {"yes", "no", "alive", "dead"}) {
    EXPECT_EQ(parse_lock_state(text), std::nullopt) << text;
  }
  for (const std::string_view text : {"yes", "no", "locked", "unlocked"}) {
    EXPECT_EQ(parse_life(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace cellbound
