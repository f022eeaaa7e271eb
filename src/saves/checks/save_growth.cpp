#include "saves/checks/save_growth.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "items/item.hpp"
#include "saves/json/json_writing.hpp"
#include "saves/json/save_refusal.hpp"
#include "saves/save_limits.hpp"
#include "shrines/imbuement.hpp"
#include "world/entry.hpp"

namespace cellbound::saves {

namespace {

// As the writer writes them at their widest: a reference, a whole number and a number.
constexpr int widest_ref = 9999;
constexpr std::int64_t widest_whole = std::numeric_limits<std::int64_t>::min();
constexpr double widest_number = -2.2250738585072014e-308;
// An item at a side stands in the room's list and in the record's copy of it, each time as a
// reference and a comma.
constexpr std::size_t side_entry_bytes = 2 * (4 + 1);

std::size_t width(std::string_view text) { return JsonText(text).size(); }

// The longest suffix, effect and effect text that a blessing gives an item.
struct Blessings {
  std::size_t suffix = 0;
  std::size_t effect = 0;
  std::size_t effect_text = 0;
};
Blessings widest_blessing() {
  Blessings widest;
  for (const ItemType type : all_item_types) {
    const KindImbuements* offers = imbuements_for(type);
    if (!offers) continue;
    for (const Imbuement& grade : offers->grades) {
      widest.suffix = std::max(widest.suffix, grade.suffix.size());
      const JsonText effect = JsonText::array({JsonText::array({grade.effect_key, widest_number})});
      widest.effect = std::max(widest.effect, effect.size());
      widest.effect_text = std::max(widest.effect_text, width(grade.effect_text));
    }
  }
  return widest;
}

// A fight as the writer writes it, with every value at its widest, and its record entry.
std::size_t fight_bytes(const JsonText& winner, const JsonText& looser) {
  const JsonText fight = JsonText::object({{"id", widest_ref},
                                           {"type", "FightInstance"},
                                           {"fighters", JsonText::array({widest_ref, widest_ref})},
                                           {"room", widest_ref},
                                           {"serialnumber", widest_whole},
                                           {"fighter_one", widest_ref},
                                           {"fighter_two", widest_ref},
                                           {"winner", winner},
                                           {"looser", looser},
                                           {"turns", widest_whole}});
  const std::size_t line = std::string_view(",\n  ").size();
  const std::size_t entry = JsonText::array({widest_whole, widest_ref}).size() + 1;
  return fight.size() + line + entry;
}

class Growth {
 public:
  explicit Growth(const GameView& game)
      : world_(game.world), state_(game.state), hero_(*game.world.hero) {}

  std::size_t bytes() {
    find_in_play();
    find_unspent_shrines();
    check_lists();
    std::size_t total = side_entry_bytes;  // the well's water put back
    total += held_.size() * side_entry_bytes;
    total += shrines();
    total += marker();
    total += beings();
    return total;
  }

  // Known once bytes() has looked at the world.
  std::size_t fights_to_come() const { return living_.size(); }

 private:
  void find_in_play() {
    for (const auto& room : world_.rooms) {
      for (const SideList& list : room->events.lists) {
        for (const Entry& entry : list) {
          if (Item* item = as_item(entry)) {
            in_play_.insert(item);
            ++items_at_sides_;
          }
          if (Creature* being = as_being(entry); being && being != &hero_ && being->alive()) {
            living_.insert(being);
          }
        }
      }
    }
    for (const auto& being : world_.beings) {
      for (const SlotContent& slot : being->inventory.slots) {
        if (const Item* item = item_in(slot)) held_.push_back(item);
      }
    }
    for (const auto& fixture : world_.fixtures) {
      if (const auto* container = as<Container>(fixture.get())) {
        held_.insert(held_.end(), container->content.begin(), container->content.end());
      }
    }
    in_play_.insert(held_.begin(), held_.end());
  }

  // The shrines not spent yet, and their names as the spent ones are written.
  void find_unspent_shrines() {
    std::set<std::string_view> unspent;
    for (const auto& room : world_.rooms) {
      for (const auto& [side, shrine] : room->shrines) unspent.insert(shrine);
    }
    for (const std::string& spent : state_.spent_shrines) unspent.erase(spent);
    unspent_ = unspent.size();
    for (const std::string_view shrine : unspent) unspent_names_ += width(shrine) + 1;
  }

  // An item a blessing may still reach: one of a kind that shrines bless, without magic yet.
  bool may_be_blessed(const Item& item) const {
    const auto* wearable = as<Wearable>(&item);
    return unspent_ > 0 && wearable && wearable->effect.empty() && imbuements_for(item.type());
  }

  // The longest name an item may come to have.
  std::size_t name_bytes(const Item& item) const {
    return item.name.size() + (may_be_blessed(item) ? blessing_.suffix : 0);
  }

  // Lists that play lengthens keep room for what it may add: every item in the world may be
  // carried to one side, and the well's water put back once more; each shrine left adds a
  // spent one; each living being a fight to the records.
  void check_lists() const {
    const std::size_t items = items_at_sides_ + held_.size() + 1;
    if (items > max_list_entries) {
      refuse(
          fmt::format("the game's {} items could not all be put down at one side (a side holds {})",
                      items, max_list_entries));
    }
    for (const auto& room : world_.rooms) {
      for (const Side side : all_sides) {
        const SideList& list = room->events[side];
        const auto others = static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const Entry& e) { return !as_item(e); }));
        if (others + items > max_list_entries) {
          refuse(fmt::format(
              "the {} side of room {} leaves no room for the {} items that may be put down there",
              side_name(side), room->code, items));
        }
      }
    }
    if (state_.fights_dict.size() + living_.size() > max_list_entries) {
      refuse("the fight records leave no room for the fights still to come");
    }
    if (state_.spent_shrines.size() + unspent_ > max_list_entries) {
      refuse("the spent shrines leave no room for the shrines still to come");
    }
  }

  std::size_t shrines() {
    for (const Item* item : in_play_) {
      if (name_bytes(*item) > max_text_bytes) {
        refuse(fmt::format("{} leaves no room for its name to grow with a blessing",
                           quoted_text(item->name)));
      }
    }
    // One item's name, its effect and effect text, and the marker of its name in the hero's
    // left hand and the record's copy of it.
    return unspent_ * (3 * blessing_.suffix + blessing_.effect + blessing_.effect_text) +
           unspent_names_;
  }

  // The marker "(name)" of the longest two-handed weapon, in the hero's left hand and the
  // record's copy of it.
  std::size_t marker() const {
    std::size_t longest = 0;
    for (const Item* item : in_play_) {
      const auto* weapon = as<Weapon>(item);
      if (!weapon || !weapon->two_handed()) continue;
      if (name_bytes(*item) + 2 > max_text_bytes) {
        refuse(
            fmt::format("{} leaves no room for the marker of its name", quoted_text(item->name)));
      }
      const std::size_t growth = name_bytes(*item) - item->name.size();
      longest = std::max(longest, width("(" + item->name + ")") + growth);
    }
    const SlotContent& hand = hero_.inventory[LHand];
    const std::size_t now =
        std::max<std::size_t>(7, item_in(hand) ? 0 : width(std::get<std::string>(hand)));
    return longest > now ? 2 * (longest - now) : 0;
  }

  // Each living being may be fought to its death: a fight recorded with the names of both,
  // its corpse's description, and the note on each item it drops.
  std::size_t beings() const {
    std::size_t total = 0;
    std::size_t longest_fight = 0;
    const JsonText hero_name = hero_.name;
    // An item held in several slots (the well's water) is dropped, and noted, once for each.
    std::unordered_map<const Item*, std::size_t> notes;
    for (const Creature* being : living_) {
      const JsonText name = being->name;
      const JsonText longer = name.size() > hero_name.size() ? name : hero_name;
      longest_fight = std::max(longest_fight, fight_bytes(longer, longer));
      const std::size_t corpse = width(fmt::format("The corpse of {}.", being->name));
      const std::size_t now = width(being->description);
      if (corpse > now) total += corpse - now;
      const std::string note = fmt::format(" (dropped by {}).", being->name);
      for (const SlotContent& slot : being->inventory.slots) {
        const Item* item = item_in(slot);
        if (!item) continue;
        std::size_t& noted = notes[item];
        noted += note.size();
        if (item->description.size() + noted > max_text_bytes) {
          refuse(fmt::format("{} leaves no room for the note of who dropped it",
                             quoted_text(item->name)));
        }
        total += width(note) - 2;
      }
    }
    total += living_.size() * longest_fight;
    // The record under the fight counter, fled from or in progress, gives way to the next fight.
    if (const auto at = state_.fights_dict.find(state_.fights_count);
        at != state_.fights_dict.end() && !living_.empty()) {
      const FightInstance& fight = *at->second;
      const auto outcome = [](const std::optional<std::string>& name) {
        return name ? JsonText(*name) : JsonText(false);
      };
      const std::size_t now = fight_bytes(outcome(fight.winner), outcome(fight.looser));
      total -= std::min(total, now);
    }
    return total;
  }

  const World& world_;
  const WorldInfo& state_;
  const Creature& hero_;
  const Blessings blessing_ = widest_blessing();
  std::unordered_set<const Item*> in_play_;
  std::vector<const Item*> held_;  // in a slot or a container, once for each place
  std::unordered_set<const Creature*> living_;
  std::size_t items_at_sides_ = 0;  // once for each place
  std::size_t unspent_ = 0;
  std::size_t unspent_names_ = 0;
};

}  // namespace

std::size_t growth_bytes(const GameView& game) { return Growth(game).bytes(); }

void check_room_to_grow(const GameView& game, const WrittenSize& written) {
  Growth growth(game);
  const std::size_t most = written.bytes + written.slack + growth.bytes();
  if (most > max_save_bytes) {
    refuse(fmt::format(
        "the game takes {} bytes saved, and up to {} as it plays on: more than a saved game "
        "holds ({})",
        written.bytes, most, max_save_bytes));
  }
  // A fight for each living being, and fresh water at the well.
  if (written.objects + growth.fights_to_come() + 1 > static_cast<std::size_t>(max_objects)) {
    refuse(fmt::format("the game's {} objects leave no room for the fights still to come",
                       written.objects));
  }
}

}  // namespace cellbound::saves
