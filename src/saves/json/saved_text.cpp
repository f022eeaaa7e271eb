/*
 * Decides whether a text or a name may stand in a save, returning the reason if not and nothing if
 * so. Length is checked first, so an oversized text is never scanned.
 */
#include "saves/json/saved_text.hpp"

#include <fmt/format.h>

#include "characters/creature.hpp"
#include "saves/save_limits.hpp"

namespace cellbound::saves {

std::optional<std::string> text_refusal(std::string_view text, LineBreaks line_breaks) {
  if (text.size() > max_text_bytes) {
    return fmt::format("a text of {} bytes is longer than a saved game holds ({})", text.size(),
                       max_text_bytes);
  }
  const std::optional<TextFault> fault = text_fault(text, line_breaks);
  if (!fault) return std::nullopt;
  if (*fault == TextFault::NotUtf8) return "the text is not UTF-8";
  return line_breaks == LineBreaks::Allowed
             ? "the text holds a control character other than a line break"
             : "the text holds a control character";
}

std::optional<std::string> name_refusal(std::string_view name) {
  // The limit counts bytes, not characters, so accented letters use it up faster; a name of
  // exactly max_name_bytes passes.
  if (name.size() > max_name_bytes) {
    return fmt::format("a name of {} bytes is longer than a name may be ({})", name.size(),
                       max_name_bytes);
  }
  return text_refusal(name, LineBreaks::Refused);
}

}  // namespace cellbound::saves
