#include "screens/world/start.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "characters/creature.hpp"
#include "core/room_codes.hpp"
#include "core/ui.hpp"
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

// The window the game is laid out for, which the start asks the terminal for.
constexpr Console::WindowSize best_window{110, 40};

// A terminal that keeps its own size gets a word about it, once; the game goes on regardless.
void tell_a_small_window(Console& console) {
  const std::optional<Console::WindowSize> window = console.window_size();
  if (!window || (window->columns >= best_window.columns && window->lines >= best_window.lines)) {
    return;
  }
  console.print_as(
      Text::Notice,
      fmt::format("This game reads best at {} columns by {} lines; your terminal "
                  "has {} by {}.",
                  best_window.columns, best_window.lines, window->columns, window->lines));
}

}  // namespace

Next show(Game& game, const next::NamePrompt& screen) {
  game.console.set_size();
  game.console.clear();
  tell_a_small_window(game.console);
  if (!screen.notice.empty()) game.console.print_as(Text::Notice, screen.notice);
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
