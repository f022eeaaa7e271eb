#pragma once

#include <string>
#include <string_view>

namespace cellbound {

// A text in which boxes drawn with characters (walls of "|", edges of "_", "'", "." or "-") are
// told in words instead: how many boxes in how many rows, what each box holds in reading order,
// which box stands over or under which, and the marks in their corners. The lines of the
// drawing are replaced by those sentences; the rest of the text stays as it is, and a text
// without boxes comes back unchanged.
std::string boxes_in_words(std::string_view text);

}  // namespace cellbound
