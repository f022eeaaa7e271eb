/*
 * Saves, loads and replays games in memory and reports what differs through GoogleTest. Records
 * travel as strings: write_save fills one, and read_save turns one into either a loaded game or a
 * failure with its reason. expect_plays_on chains these steps: load, play, check the world, save,
 * load again and compare the two texts. Comparison instead walks two games in parallel, recursing
 * through rooms, beings, items, fixtures and fights, while its Pairing remembers which object of
 * one game stands for which of the other.
 */
#include "support/saved_games.hpp"

#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/play_domains.hpp"
#include "core/room_codes.hpp"
#include "core/utf8.hpp"
#include "screens/saves/save_screens.hpp"
#include "support/session.hpp"
#include "support/world_checks.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {

Number statue_gain() {
  for (const BeingStart& being : play_domains().others) {
    if (being.name == "Unknown Guard") return being.most_gain;
  }
  throw std::logic_error("no statue");
}

std::string saved(const Game& game) {
  std::ostringstream out;
  write_save(game, out);
  return out.str();
}

LoadedGame must_load(const std::string& record) {
  std::istringstream in(record);
  auto result = read_save(in);
  if (const auto* failure = std::get_if<LoadFailure>(&result)) {
    ADD_FAILURE() << "the record did not load: " << failure->reason;
    // ADD_FAILURE lets the test run on, so the throw is what stops a caller that has no game to
    // work with.
    throw std::runtime_error(failure->reason);
  }
  return std::get<LoadedGame>(std::move(result));
}

void adopt(Session& session, LoadedGame loaded) {
  // Queued before the call, because the notice's pause takes its line of input while
  // play_loaded_game runs.
  session.console.feed("");
  play_loaded_game(session.game, std::move(loaded));
}

void expect_shown_safely(const std::string& reason) {
  EXPECT_FALSE(text_fault(reason, LineBreaks::Refused).has_value()) << reason;
  // size() counts bytes, so a letter of two bytes counts twice; 299 bytes still pass.
  EXPECT_LT(reason.size(), 300u) << reason;
}

void expect_refused(const std::vector<CraftedFile>& files, const std::string& good) {
  for (const CraftedFile& file : files) {
    SCOPED_TRACE(file.name);
    std::istringstream in(file.make(good));
    const auto result = read_save(in);
    const auto* failure = std::get_if<LoadFailure>(&result);
    // ASSERT_NE leaves the function at the first file that loads after all, so the files after it
    // in the list go untried. The trace above names the file that stopped it.
    ASSERT_NE(failure, nullptr);
    EXPECT_NE(failure->reason.find(file.reason), std::string::npos)
        << failure->reason << "\n  does not hold: " << file.reason;
    expect_shown_safely(failure->reason);
  }
}

// The result says only whether the hero lived. A failed EXPECT is recorded with the test and does
// not change what is returned, while a file that does not load leaves by must_load's exception.
bool expect_plays_on(const std::string& file) {
  // Three turns of the fight at most: two blows each, each blow three draws.
  Session session({}, std::vector<double>(3 * 2 * 3, 50.0));
  adopt(session, must_load(file));
  Game& game = session.game;
  session.play(
      {"1", "s", "", "l", "", "p", "", "i", "10", "U", "", "F", "h", "", "", "h", "", "", "h",
       "",  "",  "", "",  "", "",  "", "",  "",   "",  "", "",  "",  "", "", "",  "", ""},
      next::Options{});
  EXPECT_THAT(broken_invariants(game), ::testing::IsEmpty());
  if (!game.hero().alive() || !(game.hero().hitpoints > Number(0))) return false;  // it is over
  // The reference text is saved after the play and is not the file passed in, since playing has
  // changed the game. Loading it into a separate session and saving that must give the same bytes.
  const std::string again = saved(game);
  Session reloaded;
  adopt(reloaded, must_load(again));
  EXPECT_EQ(saved(reloaded.game), again);
  return true;
}

namespace {

// Walks two worlds side by side. Each object of the first is paired with one of the second
// the first time it is met; meeting it again must find the same partner.
class Pairing {
 public:
  // Returns true only when the expected object is met for the first time, which tells the caller
  // to compare its fields; on false the caller returns at once. This is what ends the walk where a
  // door leads back to a room already seen. Two nulls match and a single null fails, and both
  // return false, as there are no fields to compare.
  template <typename T>
  bool pair(const T* expected, const T* actual, std::string_view what) {
    if (!expected || !actual) {
      EXPECT_EQ(expected == nullptr, actual == nullptr) << what;
      return false;
    }
    // try_emplace keeps an entry that is already there, so a later meeting is checked against the
    // first partner. With A paired to 1, meeting A with 2 fails in the forward map, as one object
    // became two; meeting B with 1 fails in the backward map, as two objects became one.
    const auto [found, added] = forward_.try_emplace(expected, actual);
    const auto [back, back_added] = backward_.try_emplace(actual, expected);
    EXPECT_EQ(found->second, static_cast<const void*>(actual)) << what << ": sharing lost";
    EXPECT_EQ(back->second, static_cast<const void*>(expected)) << what << ": two objects merged";
    return added;
  }

 private:
  std::map<const void*, const void*> forward_;
  std::map<const void*, const void*> backward_;
};

void expect_same_number(Number expected, Number actual, std::string_view what) {
  EXPECT_EQ(expected.is_real(), actual.is_real()) << what << ": kind";
  EXPECT_EQ(expected, actual) << what;
}

// The methods for rooms, beings, items, fixtures and fights ask pairs_ first and go into the
// fields only on a first meeting. An ASSERT leaves just the method it stands in, so after a
// mismatch the walk goes on with the caller's next part.
class Comparison {
 public:
  void game(const Game& a, const Game& b) {
    const WorldInfo& x = a.state;
    const WorldInfo& y = b.state;
    EXPECT_EQ(x.world_number, y.world_number);
    EXPECT_EQ(x.fights_count, y.fights_count);
    EXPECT_EQ(x.active_part, y.active_part);
    EXPECT_EQ(x.spent_shrines, y.spent_shrines);
    EXPECT_EQ(a.visited.r, b.visited.r);
    for (std::int64_t code = room::cell; code <= room::count; ++code) {
      room(&a.world->room(code), &b.world->room(code));
    }
    // The loop above has already paired the world's rooms, so for one of them this checks only
    // that both games have the same room active.
    room(x.active_room, y.active_room);
    being(a.world->hero, b.world->hero);
    // The loop below tests only the first map for its end, so the sizes must agree before both
    // iterators are stepped together.
    ASSERT_EQ(x.fights_dict.size(), y.fights_dict.size());
    for (auto i = x.fights_dict.begin(), j = y.fights_dict.begin(); i != x.fights_dict.end();
         ++i, ++j) {
      EXPECT_EQ(i->first, j->first);
      fight(i->second, j->second);
    }
    fight(x.active_fight, y.active_fight);
    fixture(a.world->door_twelve, b.world->door_twelve);
    fixture(a.world->door_eight, b.world->door_eight);
    fixture(a.world->prisoners_mech, b.world->prisoners_mech);
    item(a.world->well_water, b.world->well_water);
  }

 private:
  void entry(const Entry& a, const Entry& b) {
    // Both entries must hold the same alternative before b is read by what a holds, because
    // std::get throws on the wrong one.
    ASSERT_EQ(a.index(), b.index());
    if (is_text(a)) {
      EXPECT_EQ(std::get<std::string>(a), std::get<std::string>(b));
    } else if (as_item(a)) {
      item(as_item(a), as_item(b));
    } else if (as_being(a)) {
      being(as_being(a), as_being(b));
    } else {
      fixture(std::get<Environmental*>(a), std::get<Environmental*>(b));
    }
  }

  void room(const Area* a, const Area* b) {
    if (!pairs_.pair(a, b, "room")) return;
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->code, b->code);
    EXPECT_EQ(a->text, b->text);
    EXPECT_EQ(a->shrines, b->shrines);
    for (const Side side : all_sides) {
      const SideList& x = a->events[side];
      const SideList& y = b->events[side];
      ASSERT_EQ(x.size(), y.size()) << a->name << " " << side_name(side);
      for (std::size_t i = 0; i < x.size(); ++i) entry(x[i], y[i]);
    }
  }

  void slot(const SlotContent& a, const SlotContent& b) {
    ASSERT_EQ(a.index(), b.index());
    if (const Item* x = item_in(a)) {
      item(x, item_in(b));
    } else {
      EXPECT_EQ(std::get<std::string>(a), std::get<std::string>(b));
    }
  }

  void being(const Creature* a, const Creature* b) {
    if (!pairs_.pair(a, b, "being")) return;
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->race, b->race);
    EXPECT_EQ(a->strength, b->strength);
    EXPECT_EQ(a->agility, b->agility);
    EXPECT_EQ(a->intelligence, b->intelligence);
    EXPECT_EQ(a->profession, b->profession);
    expect_same_number(a->experience, b->experience, "experience");
    EXPECT_EQ(a->call, b->call);
    EXPECT_EQ(a->description, b->description);
    expect_same_number(a->weight, b->weight, "weight");
    EXPECT_EQ(a->encounter_text, b->encounter_text);
    expect_same_number(a->exp_before_fight, b->exp_before_fight, "exp_before_fight");
    expect_same_number(a->hitpoints, b->hitpoints, "hitpoints");
    EXPECT_EQ(a->status, b->status);
    for (int place = 0; place < slot_count; ++place) slot(a->inventory[place], b->inventory[place]);
  }

  // Pairs are compared by position, so their order and any repeated keys count as part of the map.
  void effect(const EffectMap& a, const EffectMap& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first, b[i].first);
      expect_same_number(a[i].second, b[i].second, a[i].first);
    }
  }

  void item(const Item* a, const Item* b) {
    if (!pairs_.pair(a, b, "item")) return;
    EXPECT_EQ(a->type(), b->type());
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->level, b->level);
    EXPECT_EQ(a->name, b->name);
    expect_same_number(a->weight, b->weight, "item weight");
    EXPECT_EQ(a->durability, b->durability);
    EXPECT_EQ(a->description, b->description);
    // The type tests from here on are separate ifs, not else branches, so an item that answers to
    // several of these types has each group of fields compared.
    if (const auto* x = as<Wearable>(a)) {
      const auto* y = as<Wearable>(b);
      ASSERT_NE(y, nullptr);
      effect(x->effect, y->effect);
      EXPECT_EQ(x->effect_text, y->effect_text);
    }
    if (const auto* x = as<Weapon>(a)) {
      const auto* y = as<Weapon>(b);
      EXPECT_EQ(x->damage, y->damage);
      EXPECT_EQ(x->hold, y->hold);
      EXPECT_EQ(x->weapon_range, y->weapon_range);
    }
    if (const auto* x = as<Shield>(a)) {
      const auto* y = as<Shield>(b);
      expect_same_number(x->block_value, y->block_value, "block_value");
      expect_same_number(x->block_chance, y->block_chance, "block_chance");
      EXPECT_EQ(x->hold, y->hold);
    }
    if (const auto* x = as<ArmorPiece>(a)) {
      expect_same_number(x->armor_value, as<ArmorPiece>(b)->armor_value, "armor_value");
    }
    if (const auto* x = as<Potion>(a)) {
      const auto* y = as<Potion>(b);
      EXPECT_EQ(x->effect, y->effect);
      expect_same_number(x->effect_value, y->effect_value, "effect_value");
      EXPECT_EQ(x->effect_text, y->effect_text);
    }
    if (const auto* x = as<Key>(a)) {
      EXPECT_EQ(x->container, as<Key>(b)->container);
    }
    if (const auto* x = as<Readable>(a)) {
      EXPECT_EQ(x->content, as<Readable>(b)->content);
    }
  }

  void fixture(const Environmental* a, const Environmental* b) {
    if (!pairs_.pair(a, b, "fixture")) return;
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->description, b->description);
    // The switch casts both fixtures by the type of a, so a differing type must end the method
    // here.
    ASSERT_EQ(a->type(), b->type());
    switch (a->type()) {
      case FixtureType::Door:
        door(*as<Door>(a), *as<Door>(b));
        break;
      case FixtureType::Container:
        container(*as<Container>(a), *as<Container>(b));
        break;
      case FixtureType::Decoration:
        EXPECT_EQ(as<Decoration>(a)->text, as<Decoration>(b)->text);
        break;
      case FixtureType::Mechanism:
        EXPECT_EQ(as<Mechanism>(a)->text, as<Mechanism>(b)->text);
        EXPECT_EQ(as<Mechanism>(a)->lever_pos, as<Mechanism>(b)->lever_pos);
        break;
    }
  }

  void door(const Door& x, const Door& y) {
    EXPECT_EQ(x.code, y.code);
    room(x.room_a, y.room_a);
    room(x.room_b, y.room_b);
    EXPECT_EQ(x.part_room_a, y.part_room_a);
    EXPECT_EQ(x.part_room_b, y.part_room_b);
    EXPECT_EQ(x.locked, y.locked);
    // A key that also lies in a room, a slot or a container must be the same object here; a loaded
    // game that holds a second copy of it fails the pairing.
    item(x.key, y.key);
    EXPECT_EQ(x.breakable, y.breakable);
    expect_same_number(x.door_hp, y.door_hp, "door_hp");
    EXPECT_EQ(x.codelocked, y.codelocked);
    EXPECT_EQ(x.keycode, y.keycode);
    EXPECT_EQ(x.lever_act, y.lever_act);
  }

  void container(const Container& x, const Container& y) {
    EXPECT_EQ(x.locked, y.locked);
    EXPECT_EQ(x.key_req, y.key_req);
    item(x.key, y.key);
    ASSERT_EQ(x.content.size(), y.content.size());
    for (std::size_t i = 0; i < x.content.size(); ++i) item(x.content[i], y.content[i]);
  }

  void fight(const FightInstance* a, const FightInstance* b) {
    if (!pairs_.pair(a, b, "fight")) return;
    being(a->fighters[0], b->fighters[0]);
    being(a->fighters[1], b->fighters[1]);
    room(a->room, b->room);
    EXPECT_EQ(a->serialnumber, b->serialnumber);
    // Where these are the beings already met in fighters, only their identity is checked: the
    // loaded fight must refer to the same two again, not to copies.
    being(a->fighter_one, b->fighter_one);
    being(a->fighter_two, b->fighter_two);
    EXPECT_EQ(a->winner, b->winner);
    EXPECT_EQ(a->looser, b->looser);
    EXPECT_EQ(a->turns, b->turns);
  }

  // One pairing serves the whole walk, so sharing is checked across rooms, beings, doors and
  // fights, not just within each.
  Pairing pairs_;
};

}  // namespace

// Each call makes a new Comparison with empty maps, since pairs kept from an earlier call would
// tie addresses to the objects of other games.
void expect_same_game(const Game& expected, const Game& actual) {
  Comparison().game(expected, actual);
}

}  // namespace cellbound::testing
