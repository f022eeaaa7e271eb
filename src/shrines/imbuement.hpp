#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/number.hpp"
#include "items/item.hpp"

namespace cellbound {

// One grade of a shrine's blessing for an item kind.
struct Imbuement {
  std::string_view menu_line;  // as the imbuement screen lists it, tabs included
  std::int64_t requirement;    // intelligence needed
  std::string_view effect_key;
  Number value;
  std::string_view effect_text;  // replaces the item's effect text
  std::string_view suffix;       // appended to the item's name
};

// The blessings a shrine offers for one item kind: three grades, minor to superior.
struct KindImbuements {
  ItemType type;
  std::array<Imbuement, 3> grades;
  std::string_view note;  // a line after the grades; empty when there is none
  bool restores_health;   // the blessing also sets hitpoints to the maximum
};

// The blessings for an item kind, or nullptr for kinds that cannot be imbued.
const KindImbuements* imbuements_for(ItemType type);

}  // namespace cellbound
