#include "screens/world/start.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/room_codes.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

// Why a typed name cannot be taken, in one line; nothing if it can. The name is shown on many
// screens, so it must not hold anything that a terminal would act on instead of showing.
std::optional<std::string_view> name_refusal(std::string_view name) {
  if (name.size() > Console::max_line_bytes) return "That name is too long. Please type another.";
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<std::size_t> length = utf8_sequence(name, at);
    if (!length) return "That name is not valid UTF-8 text. Please type another.";
    const auto first = static_cast<unsigned char>(name[at]);
    const bool c0_or_del = *length == 1 && (first < 0x20 || first == 0x7f);
    const bool c1 =
        *length == 2 && first == 0xc2 && static_cast<unsigned char>(name[at + 1]) < 0xa0;
    if (c0_or_del || c1) {
      return "A name cannot hold control characters such as Esc or Tab. Please type another.";
    }
    at += *length;
  }
  return std::nullopt;
}

}  // namespace

Next show(Game& game, const next::NamePrompt&) {
  game.console.set_size();
  game.console.clear();
  game.console.print("Your name:");
  // Taken exactly as typed: an empty line gives an empty name, capitals and blanks stay.
  std::string name = game.console.prompt(">");
  while (const std::optional<std::string_view> refusal = name_refusal(name)) {
    game.console.print(*refusal);
    name = game.console.prompt(">");
  }
  game.hero().name = std::move(name);
  game.state.active_part = Side::South;
  return next::Room{room::cell};
}

}  // namespace cellbound
