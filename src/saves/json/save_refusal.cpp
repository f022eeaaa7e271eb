/*
 * Raises the refusal of a save and makes texts from the file fit to print in its reason.
 */
#include "saves/json/save_refusal.hpp"

#include <optional>
#include <utility>

#include "core/utf8.hpp"

namespace cellbound::saves {

void refuse(std::string reason) { throw SaveRefusal{std::move(reason)}; }

std::string shown(std::string_view text) {
  constexpr int longest = 40;  // characters
  std::string shown;
  std::size_t at = 0;
  for (int characters = 0; at < text.size() && characters < longest; ++characters) {
    const std::optional<std::size_t> length = utf8_sequence(text, at);
    if (!length || is_control_character(text.substr(at, *length))) {
      shown += '?';
      // An invalid byte is skipped alone, so reading resumes at the next one; a control character
      // is skipped whole and gives a single '?'.
      at += length.value_or(1);
    } else {
      shown += text.substr(at, *length);
      at += *length;
    }
  }
  // Exactly 40 characters leave nothing over and get no dots.
  if (at < text.size()) shown += "...";
  return shown;
}

// Built by appending: GCC 12 at -O2 misreads `"\"" + std::string` as an oversized copy.
std::string quoted_text(std::string_view text) {
  std::string quoted = "\"";
  quoted += shown(text);
  quoted += '"';
  return quoted;
}

}  // namespace cellbound::saves
