#pragma once

// What a text in a saved game may hold: what the name prompt lets through, so that no text read
// from a file reaches the terminal as a control sequence. The writer and the reader keep the
// same rules, so that every file the game writes loads.

#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.hpp"

namespace cellbound::saves {

// Why a text cannot stand in a saved game, in a few words; nothing when it can. Line breaks are
// allowed only in the texts that the game's own texts break into lines: room texts, encounter
// texts, the texts of decorations and levers, and the pages of a readable item.
std::optional<std::string> text_refusal(std::string_view text, LineBreaks line_breaks);

// The same for a being's name, which is also at most max_name_bytes long.
std::optional<std::string> name_refusal(std::string_view name);

}  // namespace cellbound::saves
