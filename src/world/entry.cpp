/*
 * Gives the text for one entry by dispatching on the alternative that the variant holds.
 */
#include "world/entry.hpp"

#include "characters/creature.hpp"
#include "fixtures/fixtures.hpp"
#include "items/item.hpp"

namespace cellbound {

std::string entry_description(const Entry& entry) {
  // std::visit needs an overload for each alternative. The pointers are followed unchecked, so
  // none may be null.
  struct Describe {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const Item* item) const { return item->description; }
    std::string operator()(const Creature* being) const { return being->description; }
    std::string operator()(const Environmental* fixture) const { return fixture->description; }
  };
  return std::visit(Describe{}, entry);
}

}  // namespace cellbound
