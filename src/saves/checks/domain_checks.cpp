#include "saves/checks/domain_checks.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "content/play_domains.hpp"
#include "saves/json/json_reading.hpp"
#include "saves/save_limits.hpp"

namespace cellbound::saves {

namespace {

bool domain_holds(const std::vector<Number>& values, Number value) {
  return std::any_of(values.begin(), values.end(),
                     [&](Number held) { return same_number(held, value); });
}

template <typename T>
bool domain_holds(const std::vector<T>& values, const T& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

class DomainCheck {
 public:
  DomainCheck(const LoadedGame& game, const ObjectTable& objects)
      : game_(game), objects_(objects), domains_(play_domains()) {}

  void run() {
    // In the order of the file, so that the first fault found is always the same one.
    std::vector<std::int64_t> ids;
    for (const auto& [id, loaded] : objects_.all()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    // The items first: what a being is worth is worked out from what it wears.
    for (const std::int64_t id : ids) {
      const Loaded& loaded = objects_.all().at(id);
      if (const auto* item = std::get_if<Item*>(&loaded.object)) check_item(**item, loaded.place);
    }
    // The other beings before the hero: the hero's experience is bounded by those it beat.
    const Loaded* hero = nullptr;
    for (const std::int64_t id : ids) {
      const Loaded& loaded = objects_.all().at(id);
      if (const auto* being = std::get_if<Creature*>(&loaded.object)) {
        if (*being == game_.world->hero) {
          hero = &loaded;
        } else {
          check_being(**being, loaded.place);
        }
      }
    }
    if (hero) check_being(*game_.world->hero, hero->place);
  }

 private:
  void check_being(const Creature& being, const Place& place) {
    if (&being == game_.world->hero) {
      check_hero(being, place);
    } else {
      check_other(being, place);
    }
    const Number most = being.get_max_hp();
    if (!(most > Number(0))) {
      place.refuse(fmt::format("{}'s maximum hitpoints are {}, where play keeps them above 0",
                               shown(being.name), most));
    }
    check_hitpoints(being, place);
  }

  void check_hero(const Creature& hero, const Place& place) {
    const BeingStart& start = domains_.hero;
    start_ = &start;
    if (hero.experience < start.experience || hero.experience > most_experience_) {
      place.field("experience")
          .refuse(fmt::format(
              "the hero's experience {} is outside what beating the dead beings gives ({} to {})",
              hero.experience, start.experience, most_experience_));
    }
    if (hero.exp_before_fight < start.experience || hero.exp_before_fight > hero.experience) {
      place.field("exp_before_fight")
          .refuse(fmt::format("{} is outside what play gives ({} to the experience {})",
                              hero.exp_before_fight, start.experience, hero.experience));
    }
    const std::array<std::pair<std::string_view, std::int64_t>, 3> raised = {
        std::pair{"strength", hero.strength - start.strength},
        std::pair{"agility", hero.agility - start.agility},
        std::pair{"intelligence", hero.intelligence - start.intelligence}};
    const std::int64_t points = domains_.points_for(hero.experience);
    std::int64_t spent = 0;
    for (const auto& [attribute, above] : raised) {
      if (above < 0) {
        place.field(attribute).refuse(fmt::format("the hero's {} is {}, below where it starts ({})",
                                                  attribute, above + start_of(attribute),
                                                  start_of(attribute)));
      }
      spent += above;
      if (spent > points) {
        place.field(attribute).refuse(fmt::format(
            "the hero's attributes stand {} points above where they start, where experience {} "
            "gives {}",
            spent, hero.experience, points));
      }
    }
    if (!same_number(hero.weight, start.weight)) refuse_number(place, "weight", hero.weight);
  }

  std::int64_t start_of(std::string_view attribute) const {
    const BeingStart& start = domains_.hero;
    if (attribute == "strength") return start.strength;
    if (attribute == "agility") return start.agility;
    return start.intelligence;
  }

  // A being other than the hero is one of the world's, with its values as created: the beings
  // who share a name are told apart by their values.
  void check_other(const Creature& being, const Place& place) {
    std::vector<const BeingStart*> candidates;
    for (const BeingStart& start : domains_.others) {
      if (start.name == being.name) candidates.push_back(&start);
    }
    if (candidates.empty()) {
      place.field("name").refuse(
          fmt::format("no being of the world is named {}", quoted_text(being.name)));
    }
    const auto narrow = [&](std::string_view field, auto same, const auto& value) {
      std::erase_if(candidates, [&](const BeingStart* start) { return !same(*start); });
      if (candidates.empty()) refuse_number(place, field, Number(value));
    };
    narrow(
        "strength", [&](const BeingStart& s) { return s.strength == being.strength; },
        being.strength);
    narrow(
        "agility", [&](const BeingStart& s) { return s.agility == being.agility; }, being.agility);
    narrow(
        "intelligence", [&](const BeingStart& s) { return s.intelligence == being.intelligence; },
        being.intelligence);
    // Only the hero wins experience: a being that beats the hero ends the game.
    narrow(
        "experience",
        [&](const BeingStart& s) { return same_number(s.experience, being.experience); },
        being.experience);
    narrow(
        "exp_before_fight",
        [&](const BeingStart& s) { return same_number(s.experience, being.exp_before_fight); },
        being.exp_before_fight);
    narrow(
        "weight", [&](const BeingStart& s) { return same_number(s.weight, being.weight); },
        being.weight);
    start_ = candidates.front();
    if (start_->dead_from_start && being.alive()) {
      place.field("status").refuse(
          fmt::format("{} lies dead from the start and never lives again", shown(being.name)));
    }
    if (!being.alive()) most_experience_ += start_->most_gain;
  }

  [[noreturn]] static void refuse_number(const Place& place, std::string_view field, Number value) {
    place.field(field).refuse(fmt::format("{} is a value play never gives it", value));
  }

  void check_hitpoints(const Creature& being, const Place& place) {
    const Place at = place.field("hitpoints");
    const Number hitpoints = being.hitpoints;
    const bool hero = &being == game_.world->hero;
    if (!being.alive()) {
      // A fight ends with its loser at 0 or below; a being dead from the start keeps its
      // starting hitpoints.
      if (hero || hitpoints <= Number(0)) return;
      if (start_->dead_from_start && same_number(hitpoints, start_->hitpoints)) return;
      at.refuse(fmt::format("the dead {} has {} hitpoints, where a fight leaves 0 or less",
                            shown(being.name), hitpoints));
    }
    if (!(hitpoints > Number(0))) {
      at.refuse(fmt::format("the living {} has {} hitpoints", shown(being.name), hitpoints));
    }
    // Blows and lifesteal raise and lower the hero's hitpoints turn after turn, and a fled fight
    // may be fought again: the hero is bound only by what a saved game holds.
    if (hero) return;
    // Blows only lower an enemy's hitpoints from where they start (its maximum, as its items
    // never change while it lives), and fleeing sets them back to its maximum; only its own
    // lifesteal raises them above. A fight left for another keeps them as they were.
    if (being.get_lifesteal() > Number(0)) return;
    const Number most = std::max(being.get_max_hp(), start_->hitpoints);
    if (hitpoints > most) {
      at.refuse(fmt::format("{} has {} hitpoints, above its {}, and steals no life",
                            shown(being.name), hitpoints, most));
    }
  }

  void check_item(const Item& item, const Place& place) {
    const ItemDomain& domain = domains_.of(item.type());
    const std::string_view type = item.kind_name();
    const auto refuse_item = [&](std::string_view field, const auto& value) {
      place.field(field).refuse(
          fmt::format("{} is a value that no {} of the world has", value, type));
    };
    if (!domain_holds(domain.levels, item.level)) refuse_item("level", item.level);
    if (!domain_holds(domain.weights, item.weight)) refuse_item("weight", item.weight);
    if (!domain_holds(domain.durabilities, item.durability))
      refuse_item("durability", item.durability);
    if (const auto* weapon = as<Weapon>(&item);
        weapon && !domain_holds(domain.damages, weapon->damage))
      refuse_item("damage", weapon->damage);
    if (const auto* shield = as<Shield>(&item)) {
      if (!domain_holds(domain.block_values, shield->block_value))
        refuse_item("block_value", shield->block_value);
      if (!domain_holds(domain.block_chances, shield->block_chance))
        refuse_item("block_chance", shield->block_chance);
    }
    if (const auto* piece = as<ArmorPiece>(&item);
        piece && !domain_holds(domain.armor_values, piece->armor_value)) {
      refuse_item("armor_value", piece->armor_value);
    }
    if (const auto* potion = as<Potion>(&item)) {
      if (!domain_holds(domain.potion_effects, potion->effect))
        refuse_item("effect", quoted_text(potion->effect));
      if (!domain_holds(domain.potion_values, potion->effect_value))
        refuse_item("effect_value", potion->effect_value);
    }
    if (const auto* wearable = as<Wearable>(&item)) check_effects(*wearable, domain, place);
  }

  void check_effects(const Wearable& item, const ItemDomain& domain, const Place& place) {
    const Place at = place.field("effect");
    if (item.effect.size() > domains_.most_effects) {
      at.refuse(fmt::format("{} effects, where an item of the world has at most {}",
                            item.effect.size(), domains_.most_effects));
    }
    for (std::size_t index = 0; index < item.effect.size(); ++index) {
      const std::string& key = item.effect[index].first;
      const Number value = item.effect[index].second;
      const auto same = [&](const auto& held) {
        return held.first == key && same_number(held.second, value);
      };
      if (std::none_of(domain.effects.begin(), domain.effects.end(), same)) {
        at.at(index).refuse(
            fmt::format("{} {} is an effect that neither the world nor a shrine "
                        "gives a {}",
                        shown(key), value, item.kind_name()));
      }
    }
  }

  const LoadedGame& game_;
  const ObjectTable& objects_;
  const PlayDomains& domains_;
  const BeingStart* start_ = nullptr;  // the being of the world the one checked is
  // The hero's start and the most gain of every being found dead that the world makes alive.
  Number most_experience_ = play_domains().hero.experience;
};

}  // namespace

void check_play_domains(const LoadedGame& game, const ObjectTable& objects) {
  DomainCheck(game, objects).run();
}

}  // namespace cellbound::saves
