#include "core/start.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cellbound {

namespace {

// The length of the UTF-8 sequence that starts at `at`, or nothing if none starts there: a
// stray continuation byte, a cut sequence, an overlong form, a surrogate or a code point past
// U+10FFFF.
std::optional<std::size_t> utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrowed where forms are excluded
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  if (byte(at + 1) < low || byte(at + 1) > high) return std::nullopt;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return std::nullopt;
  }
  return length;
}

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
  game.world.active_part = Side::South;
  return next::Room{&game.content->room(1)};
}

}  // namespace cellbound
