#include "screens/world/start.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "characters/creature.hpp"
#include "core/room_codes.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

// Why a typed name cannot be taken, in one line; nothing if it can. The name is shown on many
// screens, so it must not hold anything that a terminal would act on instead of showing.
std::optional<std::string_view> name_refusal(std::string_view name) {
  if (name.size() > max_name_bytes) return "That name is too long. Please type another.";
  const std::optional<TextFault> fault = text_fault(name, LineBreaks::Refused);
  if (!fault) return std::nullopt;
  if (*fault == TextFault::NotUtf8)
    return "That name is not valid UTF-8 text. Please type another.";
  return "A name cannot hold control characters such as Esc or Tab. Please type another.";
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
  return next::Room{&game.world->room(room::cell)};
}

}  // namespace cellbound
