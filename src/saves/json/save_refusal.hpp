#pragma once

// Why a saved game is refused, and how a reason shows the file's own texts: safe and short,
// whatever bytes the file holds.

#include <string>
#include <string_view>

namespace cellbound::saves {

// Why a file is refused; thrown only while a file is read, and turned into a LoadFailure there.
struct SaveRefusal {
  std::string reason;
};

[[noreturn]] void refuse(std::string reason);

// A text from the file as a reason shows it: on one line, at most 40 characters and "...", and
// with every control character and every byte that is not UTF-8 shown as '?'.
std::string shown(std::string_view text);
// The same between double quotes.
std::string quoted_text(std::string_view text);

}  // namespace cellbound::saves
