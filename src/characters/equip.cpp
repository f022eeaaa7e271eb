/*
 * Moves items between carry slots, worn slots and side lists while keeping the two hands
 * consistent. fit_for is the single table of where each kind goes, and equip, fits_worn_slot and
 * the refusal message all read it. A wielded two-handed weapon stands in "R. hand" with its marker
 * text in "L. hand"; equip writes that pair, and unequip and drop clear it through vacate. Items
 * are handled by pointer, so a moved item stays the same object.
 */
#include "characters/equip.hpp"

#include <algorithm>
#include <vector>

namespace cellbound {

namespace {

// Where a kind of item is worn: the slots tried in order, or both hands at once.
struct Fit {
  // Tried from first to last. With both_hands set, equip and fits_worn_slot do not read it.
  std::vector<int> order;
  bool both_hands;
  std::string_view refusal;
};

constexpr std::string_view hands_full = "You already carry items in both your hands.";

// No value means that the kind cannot be worn at all, which equip reports as NotWearable rather
// than NoFreeSlot.
std::optional<Fit> fit_for(const Item& item) {
  switch (item.type()) {
    case ItemType::Weapon:
      if (as<Weapon>(&item)->two_handed()) {
        return Fit{{RHand, LHand},
                   true,
                   "Can't do that. You need both hands free to wield a two-handed weapon."};
      }
      return Fit{{RHand, LHand}, false, hands_full};
    case ItemType::Shield:
      return Fit{{LHand, RHand}, false, hands_full};
    case ItemType::Armor:
      return Fit{{Torso}, false, "You already wear something on your upper body."};
    case ItemType::LegArmor:
      return Fit{{Legs}, false, "You already wear something on your legs."};
    case ItemType::Helmet:
      return Fit{{Head}, false, "You already wear something on your head."};
    case ItemType::Boots:
      return Fit{{Feet}, false, "You already wear something on your feet."};
    case ItemType::Amulet:
      return Fit{{Neck}, false, "You already wear something around your neck."};
    case ItemType::Ring:
      return Fit{{Finger}, false, "You already wear a ring on your finger."};
    case ItemType::Potion:
    case ItemType::Key:
    case ItemType::Readable:
      return std::nullopt;
  }
  return std::nullopt;
}

bool is_two_handed_weapon(const Item* item) {
  const auto* weapon = as<Weapon>(item);
  return weapon && weapon->two_handed();
}

}  // namespace

// A carried item is found too, but its slot is not a worn one, so the result is still empty.
std::optional<int> worn_slot_of(const Creature& being, const Item& item) {
  const auto slot = being.inventory.find(&item);
  return slot && is_worn(*slot) ? slot : std::nullopt;
}

bool fits_worn_slot(const Item& item, int slot) {
  const auto fit = fit_for(item);
  if (!fit) return false;
  // "L. hand" holds the marker, never the weapon itself.
  if (fit->both_hands) return slot == RHand;
  return std::find(fit->order.begin(), fit->order.end(), slot) != fit->order.end();
}

// The brackets keep the text from equalling "Empty", even for a weapon of that name, so is_empty
// treats the hand as taken.
std::string two_handed_marker(const Item& weapon) { return "(" + weapon.name + ")"; }

// The returned view outlives the local fit because the refusals are string literals. A kind that
// cannot be worn gives an empty view.
std::string_view no_free_slot_message(const Item& item) {
  const auto fit = fit_for(item);
  return fit ? fit->refusal : std::string_view{};
}

// Slots are written only once a free target is known, so a refusal changes nothing. from_slot must
// be the slot holding this item, as it is emptied without a check.
EquipResult equip(Creature& hero, int from_slot, Item& item) {
  if (worn_slot_of(hero, item)) return EquipResult::AlreadyEquipped;
  const auto fit = fit_for(item);
  if (!fit) return EquipResult::NotWearable;
  Inventory& slots = hero.inventory;
  if (fit->both_hands) {
    // One occupied hand is enough to refuse, for example a shield in "L. hand".
    if (!is_empty(slots[RHand]) || !is_empty(slots[LHand])) return EquipResult::NoFreeSlot;
    slots[from_slot] = std::string(empty_slot);
    slots[RHand] = &item;
    slots[LHand] = two_handed_marker(item);
    return EquipResult::Equipped;
  }
  for (const int target : fit->order) {
    if (!is_empty(slots[target])) continue;
    slots[from_slot] = std::string(empty_slot);
    slots[target] = &item;
    return EquipResult::Equipped;
  }
  return EquipResult::NoFreeSlot;
}

void vacate(Creature& hero, int slot) {
  Inventory& slots = hero.inventory;
  // Must be worked out before the slot is emptied, as the weapon can no longer be seen there
  // afterwards.
  const bool marker_goes = slot == RHand && is_two_handed_weapon(item_in(slots[RHand]));
  slots[slot] = std::string(empty_slot);
  // Only the marker text leaves "L. hand", never an item standing there.
  if (marker_goes && !item_in(slots[LHand])) slots[LHand] = std::string(empty_slot);
}

bool unequip(Creature& hero, Item& item, SideList& overflow) {
  const auto worn = worn_slot_of(hero, item);
  if (!worn) return false;
  // From here the item is in no slot, so it has to end in a carry slot or on the overflow list.
  vacate(hero, *worn);
  for (int slot = first_carry_slot; slot < slot_count; ++slot) {
    if (is_empty(hero.inventory[slot])) {
      hero.inventory[slot] = &item;
      return true;
    }
  }
  overflow.emplace_back(&item);
  return true;
}

void drop(Creature& hero, int slot, SideList& list) {
  Item* item = item_in(hero.inventory[slot]);
  // An empty slot or a marker has no item, so the marker cannot be dropped apart from its weapon.
  if (!item) return;
  list.emplace_back(item);
  vacate(hero, slot);
}

}  // namespace cellbound
