#pragma once

#include <string>
#include <variant>

#include "core/area.hpp"
#include "fixtures/fixtures.hpp"

namespace cellbound {

inline bool is_text(const Entry& entry) { return std::holds_alternative<std::string>(entry); }

inline Item* as_item(const Entry& entry) {
  const auto* item = std::get_if<Item*>(&entry);
  return item ? *item : nullptr;
}

inline Creature* as_being(const Entry& entry) {
  const auto* being = std::get_if<Creature*>(&entry);
  return being ? *being : nullptr;
}

inline Environmental* as_fixture(const Entry& entry) {
  const auto* fixture = std::get_if<Environmental*>(&entry);
  return fixture ? *fixture : nullptr;
}

// The fixture of the given kind (Door, Container, Decoration, Mechanism), or nullptr.
template <typename Kind>
Kind* as_fixture(const Entry& entry) {
  return as<Kind>(as_fixture(entry));
}

// What look-around shows for an entry: a text itself, otherwise its description.
std::string entry_description(const Entry& entry);

}  // namespace cellbound
