#pragma once

#include <optional>
#include <string_view>

#include <fmt/format.h>

// The two-valued states of doors, containers and beings. Each prints the exact text the game
// has always shown and saved for it, and reads back only that text: a misspelt state is a
// compile error rather than a door that silently never opens.
namespace cellbound {

// Door::locked, Door::breakable, Door::codelocked and Container::key_req: "yes" or "no".
enum class YesNo : bool { No, Yes };

constexpr std::string_view format_as(YesNo value) { return value == YesNo::Yes ? "yes" : "no"; }

constexpr std::optional<YesNo> parse_yes_no(std::string_view text) {
  if (text == format_as(YesNo::Yes)) return YesNo::Yes;
  if (text == format_as(YesNo::No)) return YesNo::No;
  return std::nullopt;
}

// Container::locked: "locked" or "unlocked".
enum class LockState : bool { Unlocked, Locked };

constexpr std::string_view format_as(LockState value) {
  return value == LockState::Locked ? "locked" : "unlocked";
}

constexpr std::optional<LockState> parse_lock_state(std::string_view text) {
  if (text == format_as(LockState::Locked)) return LockState::Locked;
  if (text == format_as(LockState::Unlocked)) return LockState::Unlocked;
  return std::nullopt;
}

// Creature::status: "alive" or "dead".
enum class Life : bool { Alive, Dead };

constexpr std::string_view format_as(Life value) { return value == Life::Dead ? "dead" : "alive"; }

constexpr std::optional<Life> parse_life(std::string_view text) {
  if (text == format_as(Life::Alive)) return Life::Alive;
  if (text == format_as(Life::Dead)) return Life::Dead;
  return std::nullopt;
}

}  // namespace cellbound

// fmt 10 and later print these through format_as; fmt 9 takes a format_as of an enum only when
// it returns a number, so there each state gets a formatter that prints its text.
#if FMT_VERSION < 100000
namespace cellbound {
struct StateFormatter : fmt::formatter<std::string_view> {
  template <typename State>
  auto format(State state, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(format_as(state), ctx);
  }
};
}  // namespace cellbound

template <>
struct fmt::formatter<cellbound::YesNo> : cellbound::StateFormatter {};
template <>
struct fmt::formatter<cellbound::LockState> : cellbound::StateFormatter {};
template <>
struct fmt::formatter<cellbound::Life> : cellbound::StateFormatter {};
#endif
