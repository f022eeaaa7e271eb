// The world as a new game starts it: who and what is where, with which values.

#include "content/world_content.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/texts.hpp"
#include "world/entry.hpp"

namespace cellbound {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Eq;

// How an entry is told apart in the tables below: items and beings by name, doors by number,
// other fixtures by their description, texts as they are.
std::string label(const Entry& entry) {
  // One overload for each alternative that an entry can hold, so std::visit settles the choice by
  // type. An alternative that no overload accepts would stop the build here instead of yielding a
  // blank label.
  struct {
    std::string operator()(const std::string& text) const { return "text: " + text; }
    std::string operator()(const Item* item) const { return item->name; }
    std::string operator()(const Creature* being) const { return being->name; }
    std::string operator()(const Environmental* fixture) const {
      // Doors are tried first because they have a description too, and that would not tell them
      // apart: doors 1 to 4 are all "A door.". The number gives "Door 1", "Door 2" and so on,
      // which is what the room table lists.
      if (const auto* door = as<Door>(fixture)) {
        return "Door " + std::to_string(door->code);
      }
      return fixture->description;
    }
  } visitor;
  // Pointers to items, beings and fixtures are followed without a null check, so every pointer in
  // a side list has to refer to a live object of the world.
  return std::visit(visitor, entry);
}

// An inventory slot holds either an item or a text. When item_in finds no item, the text is what
// is left, so std::get succeeds; for an unused slot it yields the "Empty" that the inventory test
// compares with.
std::string label(const SlotContent& content) {
  const Item* item = item_in(content);
  return item ? item->name : std::get<std::string>(content);
}

// GoogleTest creates a new fixture object for each test, so each test builds its own world and
// cannot see changes made by another. It also means that pointers may be compared only within one
// test, not kept from one to the next.
class WorldContent : public ::testing::Test {
 protected:
  // The world owns what the tests look at. Every raw pointer obtained through the helpers below
  // stays valid only as long as this member does.
  std::unique_ptr<World> world = build_world();

  // Returns the room's own list by reference, so callers compare the very entries the world holds
  // and not copies of them.
  SideList& side(std::int64_t code, Side s) { return world->room(code).events[s]; }

  // Searches all fixtures for the door with this number. A door stands in two rooms but is one
  // fixture, so looking here avoids meeting it twice. The result is null when no door has the
  // number; tests that use it directly rely on DoorTest, which asserts that each listed door
  // exists.
  Door* door(std::int64_t code) {
    for (const auto& fixture : world->fixtures) {
      // The cast gives null for fixtures that are not doors, hence the test of the pointer before
      // the number is read.
      if (auto* d = as<Door>(fixture.get()); d && d->code == code) return d;
    }
    return nullptr;
  }
  // The beings in the order of creation: the hero first.
  Creature& being(std::size_t index) { return *world->beings.at(index); }
};

// ---------------------------------------------------------------------------------------------
// Rooms and what lies on their sides.

struct RoomRow {
  // The code also picks the room in the tests and gives each test case its name, so it has to be
  // unique in the table.
  std::int64_t code;  // as a number: saved games keep rooms by these codes, so they never move
  std::string name;
  const std::string_view* text;
  std::map<Side, std::string> shrines;
  std::array<std::vector<std::string>, 4> sides;  // North, West, East, South
};

// The side list of the well repeats one item five times, so the table needs the label five times.
// This has to stay above room_rows: objects in one file are initialized from top to bottom, and
// the Sanctuary row copies this vector.
const std::vector<std::string> five_waters(5, "Well water");

// clang-format off
const RoomRow room_rows[] = {
    {1,  "Cell",                &texts::cell,                {}, {{{"Door 1"}, {"Stone"}, {"Old blanket"}, {"Door 16"}}}},
    {2,  "Hallway",             &texts::hallway,             {}, {{{"Door 4"}, {"Door 2"}, {"Door 3"}, {"Door 1"}}}},
    {3,  "Long gone",           &texts::long_gone,           {}, {{{"Scratchings on the wall."}, {"Scratchings on the wall."}, {"Door 2"}, {"Unknown prisoner", "Ring of Strength"}}}},
    {4,  "Stash",               &texts::stash,               {}, {{{"A wooden chest."}, {"Door 3"}, {}, {}}}},
    {5,  "Armory",              &texts::armory,              {}, {{{"Unknown Guard", "Door 5"}, {}, {"Large mural."}, {"Door 4"}}}},
    {6,  "Yard",                &texts::yard,                {}, {{{}, {"Door 6"}, {"Door 7"}, {"Door 5"}}}},
    {7,  "Sanctuary",           &texts::sanctuary,           {{Side::North, "temple_shrine"}}, {{{"A marble altar."}, five_waters, {"Door 6"}, {}}}},
    {8,  "Mechanum",            &texts::mechanum,            {}, {{{"Door 8"}, {"Door 7"}, {}, {"A peculiar looking set of levers."}}}},
    {9,  "Corridor",            &texts::corridor,            {}, {{{"Door 9"}, {}, {"Small healing potion"}, {"Door 8"}}}},
    {10, "Nursery",             &texts::nursery,             {}, {{{"Door 11"}, {"Wilhelm", "Door 12"}, {"Elfride", "Door 10"}, {"Door 9"}}}},
    {11, "Wilhelms quarters",   &texts::wilhelms_quarters,   {}, {{{"Wilhelms notebook"}, {"A framed drawing on the wall."}, {"Door 12"}, {"Wilhelms private cupboard."}}}},
    {12, "Elfrides quarters",   &texts::elfrides_quarters,   {{Side::North, "elfrides_shrine"}}, {{{"A bench and a pillow."}, {"Door 10"}, {"Weapon locker."}, {"Elfrides private cupboard."}}}},
    {13, "Hunger",              &texts::hunger,              {}, {{{"Unnamed slave", "Door 13", "Amulet of Precision"}, {"Unnamed slave"}, {"Unnamed slave"}, {"Door 11"}}}},
    {14, "Riddle",              &texts::riddle,              {}, {{{"Door 14"}, {}, {"An engraving on the wall."}, {"Door 13"}}}},
    {15, "The Stance",          &texts::the_stance,          {}, {{{"Sigfried", "Door 15"}, {}, {}, {"Door 14"}}}},
    {16, "Siegfrieds quarters", &texts::siegfrieds_quarters, {}, {{{"Siegfrieds lockbox."}, {"A small window aperture."}, {}, {"Door 15"}}}},
    {17, "Wheel",               &texts::wheel,               {}, {{{"Door 16"}, {}, {}, {}}}},
};
// clang-format on

class Room : public WorldContent, public ::testing::WithParamInterface<RoomRow> {};

// The table keeps the address of each text, so the text itself is read here, when the test runs.
// The shrine map is compared as a whole: a row with {} demands a room without shrines, and one
// added to such a room fails the test.
TEST_P(Room, HasItsNameTextAndShrine) {
  const RoomRow& row = GetParam();
  const Area& room = world->room(row.code);
  EXPECT_EQ(room.code, row.code);
  EXPECT_EQ(room.name, row.name);
  EXPECT_EQ(room.text, *row.text);
  EXPECT_EQ(room.shrines, row.shrines);
}

// Both number and order of the entries count. In the Nursery, for instance, the west side has to
// give exactly "Wilhelm", then "Door 12"; the two swapped would fail, and so would an extra entry
// on a side that the table leaves empty.
TEST_P(Room, HoldsItsEntriesInOrder) {
  const RoomRow& row = GetParam();
  for (const Side s : all_sides) {
    // Adds the side to any failure message, since all four sides run through the same check.
    SCOPED_TRACE(side_name(s));
    std::vector<std::string> labels;
    for (const Entry& entry : world->room(row.code).events[s]) labels.push_back(label(entry));
    // The side serves as an index into the row, so the values of the Side enumerators have to run
    // North, West, East, South from 0, in step with the order of RoomRow::sides.
    EXPECT_THAT(labels, ElementsAreArray(row.sides[static_cast<int>(s)]));
  }
}

// Names the cases by room code, such as Room7, in place of a running index, so a failure points to
// its table row. GoogleTest accepts only unique names here, made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Placement, Room, ::testing::ValuesIn(room_rows),
                         [](const auto& info) { return "Room" + std::to_string(info.param.code); });

// Labels alone could not show this: five separate items called "Well water" would pass the room
// table as well. Here the pointers are compared, so all five entries have to be the one object
// that the world also keeps as well_water.
TEST_F(WorldContent, SanctuaryWellHoldsOneWaterFiveTimes) {
  const SideList& well = side(room::sanctuary, Side::West);
  // Without the exact count, the loop below would pass on an empty list or on a shorter one.
  ASSERT_EQ(well.size(), 5u);
  // Rules out the case in which null entries would equal a null handle.
  ASSERT_NE(world->well_water, nullptr);
  for (const Entry& entry : well) EXPECT_EQ(std::get<Item*>(entry), world->well_water);
}

// The three slaves share one name, so the room table cannot notice when two of them trade places.
// Their encounter texts differ and settle it: the first belongs to the west side, the second to
// the east and the third to the north.
TEST_F(WorldContent, SlavesStandWhereTheirCriesBelong) {
  EXPECT_EQ(std::get<Creature*>(side(room::hunger, Side::West)[0])->encounter_text,
            texts::unnamed1_encounter);
  EXPECT_EQ(std::get<Creature*>(side(room::hunger, Side::East)[0])->encounter_text,
            texts::unnamed2_encounter);
  // The slave has to be the first entry on the north side, ahead of door 13 and the amulet.
  // std::get throws if the first entry is anything but a being.
  EXPECT_EQ(std::get<Creature*>(side(room::hunger, Side::North)[0])->encounter_text,
            texts::unnamed3_encounter);
}

// Every item of the world lies in exactly one place at start (the well water is the one item
// listed several times, all at the well), and nothing lies about that the world does not own.
TEST_F(WorldContent, EveryItemLiesInOnePlace) {
  // Gathers one text for each time an item is listed. A vector is used rather than a set so that
  // an item listed twice on the same side still counts as two places.
  std::map<const Item*, std::vector<std::string>> places;
  for (const auto& room : world->rooms) {
    for (const Side s : all_sides) {
      for (const Entry& entry : room->events[s]) {
        const std::string where = room->name + " " + std::string(side_name(s));
        if (const auto* item = std::get_if<Item*>(&entry)) places[*item].push_back(where);
        // The content of a container counts as a place of its own, marked by "inside". Containers
        // are reached through the room that they stand in, so one that no room lists would leave
        // its items without a place, and the last loop would report them.
        if (auto* container = as_fixture<Container>(entry)) {
          for (const Item* item : container->content) places[item].push_back(where + " inside");
        }
      }
    }
  }
  for (const auto& being : world->beings) {
    for (const SlotContent& content : being->inventory.slots) {
      // A slot without an item holds a text and is passed over. An item that is carried has its
      // carrier's name as its place.
      if (const Item* item = item_in(content)) places[item].push_back(being->name);
    }
  }

  // Plain pointers, so that the keys of places can be looked up by identity and not by value.
  std::set<const Item*> owned;
  for (const auto& item : world->items) owned.insert(item.get());
  // First direction: each item found somewhere has to belong to the world. An item gets into the
  // map only together with its first place, so where[0] exists.
  for (const auto& [item, where] : places) {
    EXPECT_TRUE(owned.count(item)) << "an item that the world does not own lies at " << where[0];
    // For the well water the five equal places are right, so here the check is that it lies
    // nowhere but at the well.
    if (item == world->well_water) {
      EXPECT_THAT(where, Each(Eq("Sanctuary West")));
    } else {
      EXPECT_EQ(where.size(), 1u) << item->name << " lies in several places";
    }
  }
  // Second direction: each item that the world owns has to turn up somewhere. This catches an item
  // that was created but not put into a room, a container or an inventory.
  for (const auto& item : world->items) {
    EXPECT_TRUE(places.count(item.get())) << item->name << " lies nowhere";
  }
}

// Items with equal values are items of their own.
TEST_F(WorldContent, EqualItemsAreDistinctObjects) {
  // The indices follow the order of creation given in being_rows: 3 is Wilhelm, 5 is Elfride, and
  // 6 to 8 are the three slaves.
  Creature& wilhelm = being(3);
  Creature& elfride = being(5);
  // The slots in which both siblings hold the same kind of thing. Carry4 is left out because only
  // Wilhelm has an item there, the small key.
  for (const Slot slot : {RHand, Head, Torso, Legs, Feet}) {
    SCOPED_TRACE(slot_names[slot]);
    // Two unused slots would have equal labels too, so the slot has to hold an item before the
    // comparison means anything.
    ASSERT_NE(item_in(wilhelm.inventory[slot]), nullptr);
    EXPECT_EQ(label(wilhelm.inventory[slot]), label(elfride.inventory[slot]));
    // Equal names but different addresses. If both siblings pointed to one object, any change to
    // the axe of one would show in the hands of the other.
    EXPECT_NE(item_in(wilhelm.inventory[slot]), item_in(elfride.inventory[slot]));
  }
  const auto* locker = as_fixture<Container>(side(room::elfrides_quarters, Side::East)[0]);
  ASSERT_NE(locker, nullptr);
  // Positions 0 and 1 are the two twin daggers. Access through at throws if the locker holds fewer
  // than two items.
  EXPECT_NE(locker->content.at(0), locker->content.at(1));
  EXPECT_EQ(locker->content.at(0)->name, locker->content.at(1)->name);
  const Item* tissue1 = item_in(being(6).inventory[Carry1]);
  const Item* tissue2 = item_in(being(7).inventory[Carry1]);
  const Item* tissue3 = item_in(being(8).inventory[Carry1]);
  EXPECT_NE(tissue1, tissue2);
  EXPECT_NE(tissue2, tissue3);
  // All three pairs are needed, because two inequalities do not imply the third: the first and the
  // last piece could still be the same object.
  EXPECT_NE(tissue1, tissue3);
}

// ---------------------------------------------------------------------------------------------
// Doors.

struct DoorRow {
  // A door joins side part_a of room_a with side part_b of room_b. In each row the two sides are
  // opposite each other, so a door that leads north out of one room stands on the south side of
  // the next.
  std::int64_t code;
  std::int64_t room_a;
  Side part_a;
  std::int64_t room_b;
  Side part_b;
  // Flags are kept as the "yes" or "no" that they print. The key is given by name, with an empty
  // text for a door that has none.
  std::string description, locked, key, breakable;
  std::string door_hp;  // as it prints: whole numbers throughout
  // Separate from locked: door 12 is not locked and yet codelocked with "583", whereas door 3 is
  // both. Doors that are not codelocked have an empty keycode.
  std::string codelocked, keycode;
};

// Short forms that keep the table rows on one line. The container and decoration tables further
// down use them as well.
constexpr Side N = Side::North, W = Side::West, E = Side::East, S = Side::South;

// clang-format off
std::vector<DoorRow> door_rows() {
  using namespace room;
  // The table is built in a function so that the room names can be written without their
  // namespace, while the using-directive ends with the function.
  return {
      {1,  cell,                N, hallway,             S, "A door.",             "yes", "",         "yes", "3",           "no",  ""},
      {2,  hallway,             W, long_gone,           E, "A door.",             "no",  "",         "no",  "9999999",     "no",  ""},
      {3,  hallway,             E, stash,               W, "A door.",             "yes", "",         "no",  "999999999",   "yes", "417"},
      {4,  hallway,             N, armory,              S, "A door.",             "no",  "",         "no",  "3",           "no",  ""},
      {5,  armory,              N, yard,                S, "A gate.",             "yes", "Gate key", "no",  "999999999",   "no",  ""},
      {6,  yard,                W, sanctuary,           E, "A wooden door.",      "no",  "",         "no",  "3",           "no",  ""},
      {7,  yard,                E, mechanum,            W, "A wooden door.",      "no",  "",         "no",  "3",           "no",  ""},
      {8,  mechanum,            N, corridor,            S, "A steel door.",       "yes", "",         "no",  "999999999",   "no",  ""},
      {9,  corridor,            N, nursery,             S, "A wooden door.",      "no",  "",         "no",  "3",           "no",  ""},
      {10, nursery,             E, elfrides_quarters,   W, "A wooden door.",      "no",  "",         "no",  "3",           "no",  ""},
      {11, nursery,             N, hunger,              S, "A wooden door.",      "no",  "",         "no",  "3",           "no",  ""},
      {12, nursery,             W, wilhelms_quarters,   E, "A wooden door.",      "no",  "",         "no",  "99999999999", "yes", "583"},
      {13, hunger,              N, riddle,              S, "A wooden door.",      "no",  "",         "no",  "99999999999", "no",  ""},
      {14, riddle,              N, the_stance,          S, "A shiny steel door.", "yes", "",         "no",  "99999999999", "yes", "98"},
      {15, the_stance,          N, siegfrieds_quarters, S, "A wooden door.",      "no",  "",         "no",  "99999999999", "no",  ""},
      {16, cell,                S, wheel,               N, "A stone door.",       "yes", "Gold key", "no",  "99999999999", "no",  ""},
  };
}
// clang-format on

class DoorTest : public WorldContent, public ::testing::WithParamInterface<DoorRow> {};

// Checks the values of the door object itself; whether the rooms list it is the subject of the
// next test.
TEST_P(DoorTest, HasItsValues) {
  const DoorRow& row = GetParam();
  const Door* d = door(row.code);
  // Ends the test for a number without a door, since every line below reads through the pointer.
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, "Door");
  // Compares addresses: the door has to point to the very room object that the world hands out,
  // not to an equal copy.
  EXPECT_EQ(d->room_a, &world->room(row.room_a));
  EXPECT_EQ(d->part_room_a, row.part_a);
  EXPECT_EQ(d->room_b, &world->room(row.room_b));
  EXPECT_EQ(d->part_room_b, row.part_b);
  EXPECT_EQ(d->description, row.description);
  EXPECT_EQ(fmt::format("{}", d->locked), row.locked);
  // A door without a key is turned into the empty text of the table, so an unexpected key fails
  // just as a missing one does.
  EXPECT_EQ(d->key ? d->key->name : "", row.key);
  EXPECT_EQ(fmt::format("{}", d->breakable), row.breakable);
  EXPECT_EQ(d->door_hp.to_string(), row.door_hp);
  EXPECT_EQ(fmt::format("{}", d->codelocked), row.codelocked);
  EXPECT_EQ(d->keycode, row.keycode);
}

// One door object stands at its side in both of its rooms, and nowhere else.
TEST_P(DoorTest, StandsInBothRoomsAsOneObject) {
  // Walks through all sides of all rooms and notes each spot where this very object is listed. For
  // door 2 that has to give "Hallway West" and "Long gone East". A door listed twice on one side,
  // in a third room or in only one room changes the number of spots and fails.
  const DoorRow& row = GetParam();
  const Door* d = door(row.code);
  std::vector<std::string> found;
  for (const auto& room : world->rooms) {
    for (const Side s : all_sides) {
      for (const Entry& entry : room->events[s]) {
        // as_fixture gives null for entries that are not doors. Were the door itself missing, all
        // those entries would match, and the long list of spots would still fail the test.
        if (as_fixture<Door>(entry) == d)
          found.push_back(room->name + " " + std::string(side_name(s)));
      }
    }
  }
  // Order is left open because the spots come in the order of the world's rooms, which need not be
  // that of room_a and room_b.
  EXPECT_THAT(found, ::testing::UnorderedElementsAre(
                         world->room(row.room_a).name + " " + std::string(side_name(row.part_a)),
                         world->room(row.room_b).name + " " + std::string(side_name(row.part_b))));
}

INSTANTIATE_TEST_SUITE_P(AllDoors, DoorTest, ::testing::ValuesIn(door_rows()),
                         [](const auto& info) { return "Door" + std::to_string(info.param.code); });

TEST_F(WorldContent, KeysAreTheVeryItemsThatLieInTheWorld) {
  // Identity matters here, not the name: a second key with the same values would pass DoorTest,
  // which compares only the key's name. Being 1 is listed as "Unknown Guard".
  EXPECT_EQ(door(5)->key, item_in(being(1).inventory[Carry1])) << "the statue carries the gate key";
  const auto* lockbox = as_fixture<Container>(side(room::siegfrieds_quarters, Side::North)[0]);
  ASSERT_NE(lockbox, nullptr);
  // The lockbox has to hold exactly one item, and that item has to be the key of door 16, the
  // stone door between the cell and the wheel.
  EXPECT_THAT(lockbox->content, ElementsAre(door(16)->key));
  const auto* cupboard = as_fixture<Container>(side(room::wilhelms_quarters, Side::South)[0]);
  ASSERT_NE(cupboard, nullptr);
  // Being 3 is Wilhelm, and Carry4 is the slot in which starting_slots places the small key.
  EXPECT_EQ(cupboard->key, item_in(being(3).inventory[Carry4])) << "Wilhelm carries its key";
}

// Checks both halves of the puzzle, the positions that the door asks for and those in which the
// levers start, and that the world's direct pointers lead to these same two objects.
TEST_F(WorldContent, SteelDoorObeysTheLeversThatStartDown) {
  Door* steel = door(8);
  EXPECT_EQ(world->door_eight, steel);
  // lever_act is optional, and reading through an empty optional is undefined, so the test stops
  // here if the door has none.
  ASSERT_TRUE(steel->lever_act.has_value());
  for (std::size_t i = 0; i < texts::lever_targets.size(); ++i) {
    EXPECT_EQ((*steel->lever_act)[i], texts::lever_targets[i]) << "lever " << lever_names[i];
  }
  // The levers start with all four down, as checked below. If the door asked for the same, the
  // puzzle would be solved before the player touched anything.
  EXPECT_NE(*steel->lever_act, (LeverMap{"Down", "Down", "Down", "Down"}));
  // Covers the numbers of all doors in door_rows. Only door 8 may carry lever positions.
  for (std::int64_t code = 1; code <= 16; ++code) {
    if (code != 8) {
      EXPECT_FALSE(door(code)->lever_act.has_value()) << "door " << code;
    }
  }

  Mechanism* levers = as_fixture<Mechanism>(side(room::mechanum, Side::South)[0]);
  ASSERT_NE(levers, nullptr);
  EXPECT_EQ(world->prisoners_mech, levers);
  EXPECT_EQ(levers->kind, "levers");
  EXPECT_EQ(levers->description, "A peculiar looking set of levers.");
  EXPECT_EQ(levers->text, texts::levers);
  EXPECT_THAT(levers->lever_pos, Each(Eq("Down")));
}

// The world keeps direct pointers to a few objects besides the lists. Each has to lead to the
// object in the list, since a change made through a separate copy would not be seen by anything
// that goes through the rooms or the beings.
TEST_F(WorldContent, NamedHandlesPointIntoTheWorld) {
  EXPECT_EQ(world->hero, &being(0));
  EXPECT_EQ(world->door_twelve, door(12));
  EXPECT_EQ(world->well_water->name, "Well water");
}

// ---------------------------------------------------------------------------------------------
// Containers, decorations and the notebook.

struct ContainerRow {
  // Room and side together identify a container. The room alone is not enough, because Elfrides
  // quarters have two, the cupboard on the south side and the weapon locker on the east.
  std::int64_t room;
  Side side;
  // All of these are compared as text. Note that locked prints as "locked" or "unlocked" here,
  // unlike the "yes" or "no" of a door, while key_req does print as "yes" or "no".
  std::string kind, locked, key_req, key, description;
  std::vector<std::string> content;
};

// clang-format off
std::vector<ContainerRow> container_rows() {
  using namespace room;
  // Only the cupboard of Wilhelm is locked and requires a key; the other rows have an empty key
  // name. An item that appears twice, like the twin dagger, is listed twice.
  return {
      {stash,               N, "chest",         "unlocked", "no",  "",          "A wooden chest.",            {"Wooden baton", "Leather boots", "Iron leggings", "Rusty breastplate"}},
      {wilhelms_quarters,   S, "cupboard",      "locked",   "yes", "Small key", "Wilhelms private cupboard.", {"Ysmeras thinking cap", "A bag of nuts", "Old cheese"}},
      {elfrides_quarters,   S, "cupboard",      "unlocked", "no",  "",          "Elfrides private cupboard.", {"Sturdy boots"}},
      {elfrides_quarters,   E, "weapon locker", "unlocked", "no",  "",          "Weapon locker.",             {"Twin dagger", "Twin dagger", "Damascus Katana", "Morning star"}},
      {siegfrieds_quarters, N, "lockbox",       "unlocked", "no",  "",          "Siegfrieds lockbox.",        {"Gold key"}},
  };
}
// clang-format on

class ContainerTest : public WorldContent, public ::testing::WithParamInterface<ContainerRow> {};

// A container has to stand alone on its side, and its items are compared in order. For the chest
// in the stash this means baton, boots, leggings and breastplate, in that sequence.
TEST_P(ContainerTest, HoldsItsContentInOrder) {
  const ContainerRow& row = GetParam();
  const SideList& list = side(row.room, row.side);
  // Also guards the access to the first entry below, which is not checked against the size of the
  // list.
  ASSERT_EQ(list.size(), 1u);
  const auto* container = as_fixture<Container>(list[0]);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->kind, row.kind);
  EXPECT_EQ(fmt::format("{}", container->locked), row.locked);
  EXPECT_EQ(fmt::format("{}", container->key_req), row.key_req);
  EXPECT_EQ(container->key ? container->key->name : "", row.key);
  EXPECT_EQ(container->description, row.description);
  std::vector<std::string> names;
  for (const Item* item : container->content) names.push_back(item->name);
  EXPECT_THAT(names, ElementsAreArray(row.content));
}

INSTANTIATE_TEST_SUITE_P(AllContainers, ContainerTest, ::testing::ValuesIn(container_rows()),
                         [](const auto& info) {
                           // The side is part of the name because room 12 occurs twice in the
                           // table; with the room number alone, two cases would have the same
                           // name, which GoogleTest refuses.
                           return "Room" + std::to_string(info.param.room) +
                                  std::string(side_name(info.param.side));
                         });

// The text is held by address, as in RoomRow, and is read when the test runs.
struct DecorationRow {
  std::int64_t room;
  Side side;
  std::string kind, description;
  const std::string_view* text;
};

// clang-format off
std::vector<DecorationRow> decoration_rows() {
  using namespace room;
  // The two rows for long_gone agree in kind and description, so only the text shows that the poem
  // is on the west wall and the ravings on the north one.
  return {
      {armory,              E, "Mural",       "Large mural.",                  &texts::mural},
      {sanctuary,           N, "Shrine",      "A marble altar.",               &texts::temple_shrine},
      {long_gone,           W, "Scratchings", "Scratchings on the wall.",      &texts::beetle_poem},
      {long_gone,           N, "Scratchings", "Scratchings on the wall.",      &texts::ravings},
      {wilhelms_quarters,   W, "Painting",    "A framed drawing on the wall.", &texts::alphabet_poster},
      {riddle,              E, "Drawing",     "An engraving on the wall.",     &texts::pyramid},
      {siegfrieds_quarters, W, "Window",      "A small window aperture.",      &texts::window},
      {elfrides_quarters,   N, "Shrine",      "A bench and a pillow.",         &texts::elfrides_shrine},
  };
}
// clang-format on

class DecorationTest : public WorldContent, public ::testing::WithParamInterface<DecorationRow> {};

// Looks at the first entry of the side. Access through at turns an empty side into an exception,
// which fails the test, where plain indexing would be undefined.
TEST_P(DecorationTest, ShowsItsText) {
  const DecorationRow& row = GetParam();
  const auto* decoration = as_fixture<Decoration>(side(row.room, row.side).at(0));
  ASSERT_NE(decoration, nullptr);
  EXPECT_EQ(decoration->kind, row.kind);
  EXPECT_EQ(decoration->description, row.description);
  EXPECT_EQ(decoration->text, *row.text);
}

INSTANTIATE_TEST_SUITE_P(AllDecorations, DecorationTest, ::testing::ValuesIn(decoration_rows()),
                         [](const auto& info) {
                           // Room 3 has decorations on two sides, so the side is needed here too
                           // for the names to be unique.
                           return "Room" + std::to_string(info.param.room) +
                                  std::string(side_name(info.param.side));
                         });

TEST_F(WorldContent, NotebookHasItsFivePages) {
  // std::get throws if the first entry is not an item, and the cast gives null if the item cannot
  // be read; the assertion below covers the second case.
  const auto* notebook =
      as<Readable>(std::get<Item*>(side(room::wilhelms_quarters, Side::North)[0]));
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->kind, "Notebook");
  EXPECT_EQ(notebook->level, 1);
  EXPECT_EQ(notebook->name, "Wilhelms notebook");
  // The weight is compared as it prints, so the digits have to be exactly "0.1" and no tolerance
  // is involved.
  EXPECT_EQ(notebook->weight.to_string(), "0.1");
  EXPECT_EQ(notebook->durability, 25);
  EXPECT_EQ(notebook->description, "A small, dusty notebook.");
  // Pages are numbered from 1 but the source texts from 0, so page 1 holds notebook_pages[0] and
  // page 5 holds notebook_pages[4]. A sixth page would fail, since the matcher lists the whole
  // content.
  EXPECT_THAT(notebook->content, ElementsAre(std::pair(1, std::string(texts::notebook_pages[0])),
                                             std::pair(2, std::string(texts::notebook_pages[1])),
                                             std::pair(3, std::string(texts::notebook_pages[2])),
                                             std::pair(4, std::string(texts::notebook_pages[3])),
                                             std::pair(5, std::string(texts::notebook_pages[4]))));
}

// ---------------------------------------------------------------------------------------------
// Beings.

struct BeingRow {
  // The position of a row is the creation index of the being. starting_slots and the calls of
  // being(3), being(5) and the like depend on that order, so a new being belongs at the end unless
  // those are changed too.
  std::string name, race, profession;
  std::int64_t strength, agility, intelligence;
  std::string experience, weight;  // as they print
  std::string description, call;
  const std::string_view* encounter;  // nullptr: none
  std::int64_t level;
  std::string hitpoints;
};

// Used by the rows for beings without an encounter text. The test reads through the encounter
// pointer in every row, so such a row has to point to this empty view.
const std::string_view nothing_to_say;

// clang-format off
const BeingRow being_rows[] = {
    {"Hero",             "Human",   "Knight",    5,  5,  5,  "0",   "90",  "Lone adventurer",      "How did I get here?", &nothing_to_say,              1, "45"},
    {"Unknown Guard",    "Unknown", "Guard",     6,  0,  11, "75",  "120", "A forgotten soldier.", "",                    &texts::statue_encounter,    1, "50"},
    {"Unknown prisoner", "Unknown", "Prisoner",  8,  0,  11, "75",  "120", "A dead prisoner.",     "",                    &nothing_to_say,              1, "60"},
    {"Wilhelm",          "Unknown", "Guard",     7,  7,  7,  "150", "250", "The brother.",         "",                    &texts::wilhelm_encounter,   2, "55"},
    {"Sigfried",         "Unknown", "Guard",     14, 14, 14, "400", "400", "The old champion.",    "",                    &texts::siegfried_encounter, 4, "90"},
    {"Elfride",          "Unknown", "Guard",     8,  7,  6,  "200", "300", "The sister.",          "",                    &texts::elfride_encounter,   3, "60"},
    {"Unnamed slave",    "Unknown", "Guard",     12, 12, 5,  "150", "180", "Rabid slave.",         "",                    &texts::unnamed1_encounter,  2, "80"},
    {"Unnamed slave",    "Unknown", "Guard",     13, 11, 5,  "150", "180", "Rabid slave.",         "",                    &texts::unnamed2_encounter,  2, "85"},
    {"Unnamed slave",    "Unknown", "Guard",     14, 10, 5,  "150", "180", "Rabid slave.",         "",                    &texts::unnamed3_encounter,  2, "90"},
};
// clang-format on

TEST_F(WorldContent, BeingsAreCreatedInOrderWithTheirValues) {
  // Has to come first: it catches beings that the table does not list and keeps the loop from
  // asking for more beings than there are.
  ASSERT_EQ(world->beings.size(), std::size(being_rows));
  for (std::size_t i = 0; i < std::size(being_rows); ++i) {
    const BeingRow& row = being_rows[i];
    const Creature& b = being(i);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(b.name, row.name);
    EXPECT_EQ(b.race, row.race);
    EXPECT_EQ(b.profession, row.profession);
    EXPECT_EQ(b.strength, row.strength);
    EXPECT_EQ(b.agility, row.agility);
    EXPECT_EQ(b.intelligence, row.intelligence);
    EXPECT_EQ(b.experience.to_string(), row.experience);
    // Both experience values are compared with the same column, because a being that has not
    // fought yet starts with the two equal.
    EXPECT_EQ(b.exp_before_fight.to_string(), row.experience);
    EXPECT_EQ(b.weight.to_string(), row.weight);
    EXPECT_EQ(b.description, row.description);
    EXPECT_EQ(b.call, row.call);
    EXPECT_EQ(b.encounter_text, *row.encounter);
    // Level is obtained by a call, not read from a field. In the table, 75 experience goes with
    // level 1, 150 with level 2, 200 with level 3 and 400 with level 4.
    EXPECT_EQ(b.level(), row.level);
    // In each row the hitpoints equal 20 plus five times the strength: 5 gives 45 for the hero, 14
    // gives 90 for Sigfried. Whoever changes a strength in the table should expect this column to
    // move as well.
    EXPECT_EQ(b.hitpoints.to_string(), row.hitpoints);
  }
}

TEST_F(WorldContent, OnlyThePrisonerStartsDead) {
  // Index 2 is the prisoner. All the others are checked to be alive, so a second dead being fails
  // the test too.
  for (std::size_t i = 0; i < world->beings.size(); ++i) {
    EXPECT_EQ(being(i).status, i == 2 ? Life::Dead : Life::Alive) << being(i).name;
  }
  EXPECT_EQ(being(2).description, "A dead prisoner.");
}

// Starting inventories: every slot not named holds "Empty".
struct StartingSlots {
  // An index into the beings in their order of creation. It is needed because the name would not
  // do: three beings are called "Unnamed slave".
  std::size_t being;
  std::map<Slot, std::string> slots;
};

// clang-format off
const StartingSlots starting_slots[] = {
    {0, {}},
    {1, {{Carry1, "Gate key"}, {RHand, "Slicer"}}},
    {2, {}},
    {3, {{Carry4, "Small key"}, {Feet, "Knights boots"}, {Torso, "Knights breastplate"}, {Legs, "Knights leg armor"}, {Head, "Knights helmet"}, {RHand, "Knights axe"}}},
    {4, {{RHand, "Longsword of the slurper"}, {Torso, "Generals breastplate"}}},
    {5, {{Feet, "Knights boots"}, {Torso, "Knights breastplate"}, {Legs, "Knights leg armor"}, {Head, "Knights helmet"}, {RHand, "Knights axe"}}},
    {6, {{Carry1, "Chunk of tissue"}}},
    {7, {{Carry1, "Chunk of tissue"}}},
    {8, {{Carry1, "Chunk of tissue"}}},
};
// clang-format on

TEST_F(WorldContent, BeingsCarryTheirStartingItems) {
  for (const StartingSlots& row : starting_slots) {
    const Creature& b = being(row.being);
    SCOPED_TRACE(b.name);
    // Goes through all slots, not only those in the row, so an item that the table does not
    // mention is noticed. For being 1, Carry1 has to give "Gate key", RHand "Slicer" and each
    // other slot "Empty".
    for (int slot = 0; slot < slot_count; ++slot) {
      const auto named = row.slots.find(static_cast<Slot>(slot));
      // For the prisoner every slot is "Empty": the ring of strength lies next to him in the room
      // and is not carried by him.
      EXPECT_EQ(label(b.inventory[slot]), named == row.slots.end() ? "Empty" : named->second)
          << slot_names[slot];
    }
  }
}

TEST_F(WorldContent, KnightsLegArmorCountsInAFight) {
  // Boots 14, breastplate 25, leggings 15, helmet 9.
  EXPECT_EQ(being(3).get_armor().to_string(), "63");
  // Elfride wears the same four pieces. If the leg armor were left out of the sum, both results
  // would be 48 instead of 63.
  EXPECT_EQ(being(5).get_armor().to_string(), "63");
  // More than the 25 that the Knights axe lists, so the damage of a being is not simply that of
  // its weapon.
  EXPECT_EQ(being(3).get_damage().to_string(), "39");
  // Comes from the effect of the longsword that Sigfried holds, which stores the 10 % of its
  // description as 0.1.
  EXPECT_EQ(being(4).get_lifesteal().to_string(), "0.1");
}

// ---------------------------------------------------------------------------------------------
// Items, in the order of creation.

struct ItemRow {
  // kind_name gives the type of the item, kind a phrase of its own. They can differ widely: the
  // old blanket has the type "LegArmor" and the kind "a blanket".
  std::string kind_name, kind, name;
  std::int64_t durability;
  std::string description;
  std::string descr;    // level, damage or armor, effect text and weight in its own form
  std::string details;  // what the description leaves out
};

// The values of an item that its one-line description does not show.
std::string details(const Item& item) {
  std::string text;
  // Appends to text, so the branches below set the fixed part first. Without effects nothing is
  // added, and a weapon stays at "One-handed Melee"; the longsword becomes "Two-handed Melee
  // incr_lifesteal=0.1".
  const auto effects = [&](const EffectMap& effect) {
    for (const auto& [key, value] : effect) text += " " + key + "=" + value.to_string();
  };
  if (const auto* w = as<Weapon>(&item)) {
    text = w->hold + " " + w->weapon_range;
    effects(w->effect);
  } else if (const auto* p = as<Potion>(&item)) {
    text = p->effect + " " + p->effect_value.to_string();
  } else if (const auto* k = as<Key>(&item)) {
    // The quotation marks keep an empty container name visible: the result is "container ''" and
    // not a text that ends in a blank.
    text = "container '" + k->container + "'";
  } else if (const auto* wearable = as<Wearable>(&item)) {
    // Armor, boots, helmets, leg armor, amulets and rings all end up here, as their rows show. The
    // fixed word marks that this branch was taken even when there are no effects to add.
    text = "effect";
    effects(wearable->effect);
  }
  // Still empty for an item that matched no branch, as the row of the notebook expects.
  return text;
}

// Shared by the rows of items without effects. It has to stay above item_rows, which joins it into
// its texts while being initialized and would otherwise read a string that does not exist yet.
const std::string no_fx = "FX: No additional effects";

// clang-format off
const ItemRow item_rows[] = {
    {"Weapon",   "a stone",              "Stone",                    10,   "A stone from the wall.",                            "(LVL: 1, DMG: 4, " + no_fx + ", W: 2 kg)",     "One-handed Melee"},
    {"Weapon",   "a wooden baton",       "Wooden baton",             30,   "A beaten in old wooden baton.",                     "(LVL: 2, DMG: 10, " + no_fx + ", W: 1 kg)",    "One-handed Melee"},
    {"Weapon",   "an axe",               "Knights axe",              300,  "A well balanced axe crafted for knights.",          "(LVL: 2, DMG: 25, " + no_fx + ", W: 4 kg)",    "Two-handed Melee"},
    {"Weapon",   "an axe",               "Knights axe",              300,  "A well balanced axe crafted for knights.",          "(LVL: 2, DMG: 25, " + no_fx + ", W: 4 kg)",    "Two-handed Melee"},
    {"Weapon",   "a sword",              "Slicer",                   40,   "An old heavy sword",                                "(LVL: 2, DMG: 15, " + no_fx + ", W: 8 kg)",    "Two-handed Melee"},
    {"Weapon",   "a longsword",          "Longsword of the slurper", 1500, "A long well forged sword",                          "(LVL: 5, DMG: 40, FX: 10 % lifesteal, W: 2 kg)", "Two-handed Melee incr_lifesteal=0.1"},
    {"Weapon",   "a dagger",             "Twin dagger",              50,   "An extremely sharp dagger",                         "(LVL: 3, DMG: 15, " + no_fx + ", W: 0.25 kg)", "One-handed Melee"},
    {"Weapon",   "a dagger",             "Twin dagger",              50,   "An extremely sharp dagger",                         "(LVL: 3, DMG: 15, " + no_fx + ", W: 0.25 kg)", "One-handed Melee"},
    {"Weapon",   "a katana",             "Damascus Katana",          1500, "A beautiful but deadly Japanese sword",             "(LVL: 4, DMG: 25, " + no_fx + ", W: 0.5 kg)",  "One-handed Melee"},
    {"Weapon",   "a morning star flail", "Morning star",             1500, "A morning star flail",                              "(LVL: 4, DMG: 50, " + no_fx + ", W: 4 kg)",    "Two-handed Melee"},
    {"LegArmor", "a blanket",            "Old blanket",              3,    "A dirty old blanket.",                              "(LVL: 1, ARM: 0.5, " + no_fx + ", W: 0.5 kg)", "effect"},
    {"Boots",    "light boots",          "Leather boots",            20,   "A pair of worn leather boots",                      "(LVL: 1, ARM: 8, " + no_fx + ", W: 2 kg)",     "effect"},
    {"Boots",    "sturdy boots",         "Sturdy boots",             20,   "A pair of strong boots good for walking",           "(LVL: 1, ARM: 4, " + no_fx + ", W: 1.5 kg)",   "effect"},
    {"Boots",    "metal plated boots",   "Knights boots",            40,   "Metal plated boots worn by knights",                "(LVL: 3, ARM: 14, " + no_fx + ", W: 2 kg)",    "effect"},
    {"Boots",    "metal plated boots",   "Knights boots",            40,   "Metal plated boots worn by knights",                "(LVL: 3, ARM: 14, " + no_fx + ", W: 2 kg)",    "effect"},
    {"Helmet",   "metal helmet",         "Knights helmet",           20,   "Well forged helmet worn by knights",                "(LVL: 1, ARM: 9, " + no_fx + ", W: 2 kg)",     "effect"},
    {"Helmet",   "metal helmet",         "Knights helmet",           20,   "Well forged helmet worn by knights",                "(LVL: 1, ARM: 9, " + no_fx + ", W: 2 kg)",     "effect"},
    {"Helmet",   "cap",                  "Ysmeras thinking cap",     20,   "A funny looking cap",                               "(LVL: 5, ARM: 2, FX: +10 % XP gain, W: 2 kg)", "effect incr_xp=0.1"},
    {"LegArmor", "iron leggings",        "Iron leggings",            30,   "A pair of iron leggings",                           "(LVL: 1, ARM: 10, " + no_fx + ", W: 4 kg)",    "effect"},
    {"LegArmor", "heavy leggings",       "Knights leg armor",        30,   "Durable leg armor worn by knights",                 "(LVL: 3, ARM: 15, " + no_fx + ", W: 4 kg)",    "effect"},
    {"LegArmor", "heavy leggings",       "Knights leg armor",        30,   "Durable leg armor worn by knights",                 "(LVL: 3, ARM: 15, " + no_fx + ", W: 4 kg)",    "effect"},
    {"Armor",    "breastplate",          "Rusty breastplate",        35,   "A rusty breastplate",                               "(LVL: 1, ARM: 15, " + no_fx + ", W: 7.5 kg)",  "effect"},
    {"Armor",    "heavy breastplate",    "Knights breastplate",      35,   "Durable chest armor worn by knights",               "(LVL: 3, ARM: 25, " + no_fx + ", W: 7.5 kg)",  "effect"},
    {"Armor",    "heavy breastplate",    "Knights breastplate",      35,   "Durable chest armor worn by knights",               "(LVL: 3, ARM: 25, " + no_fx + ", W: 7.5 kg)",  "effect"},
    {"Armor",    "bronze breastplate",   "Generals breastplate",     3500, "Skillfully crafted armor for the highest military", "(LVL: 3, ARM: 45, " + no_fx + ", W: 9 kg)",    "effect"},
    {"Amulet",   "an amulet",            "Amulet of Precision",      40,   "A small glimmering object that seems to draw one closer to it.", "(LVL: 1, FX: 10 % increased crit chance, W: 0.05 kg)", "effect incr_crit_chance=10"},
    {"Ring",     "a ring",               "Ring of Strength",         40,   "A golden ring.",                                    "(LVL: 2, FX: Increases strength by 2, W: 0.05 kg)", "effect incr_strength=2"},
    {"Potion",   "a potion",             "Small healing potion",     25,   "A pleasant looking bottle with a soft glow to it.", "(LVL: 1, FX: Restores 40 hitpoints, W: 0.1 kg)", "restore_hitpoints 40"},
    {"Potion",   "a bag of nuts",        "A bag of nuts",            25,   "A small linen bag filled with nuts.",               "(LVL: 1, FX: Restores 25 hitpoints, W: 0.1 kg)", "restore_hitpoints 25"},
    {"Potion",   "old cheese",           "Old cheese",               25,   "A piece of old smelly cheese.",                     "(LVL: 1, FX: Restores 25 hitpoints, W: 0.1 kg)", "restore_hitpoints 25"},
    {"Potion",   "edible tissue",        "Chunk of tissue",          25,   "A fresh chunk of tissue",                           "(LVL: 1, FX: Restores 30 hitpoints, W: 0.1 kg)", "restore_hitpoints 30"},
    {"Potion",   "edible tissue",        "Chunk of tissue",          25,   "A fresh chunk of tissue",                           "(LVL: 1, FX: Restores 30 hitpoints, W: 0.1 kg)", "restore_hitpoints 30"},
    {"Potion",   "edible tissue",        "Chunk of tissue",          25,   "A fresh chunk of tissue",                           "(LVL: 1, FX: Restores 30 hitpoints, W: 0.1 kg)", "restore_hitpoints 30"},
    {"Potion",   "water",                "Well water",               25,   "Well water",                                        "(LVL: 1, FX: Restores 20 hitpoints, W: 0.1 kg)", "restore_hitpoints 20"},
    {"Key",      "key",                  "Gate key",                 1000, "An iron key.",                                      "(LVL: 1, W: 0.05 kg)", "container ''"},
    {"Key",      "key",                  "Small key",                1000, "A small shiny key",                                 "(LVL: 1, W: 0.05 kg)", "container ''"},
    {"Key",      "key",                  "Gold key",                 1000, "A beautiful golden key",                            "(LVL: 1, W: 0.05 kg)", "container ''"},
    {"Readable", "Notebook",             "Wilhelms notebook",        25,   "A small, dusty notebook.",                          "(LVL: 1, W: 0.1 kg)",  ""},
};
// clang-format on

TEST_F(WorldContent, ItemsAreCreatedInOrderWithTheirValues) {
  // The lists are compared by position, so the counts have to agree before the loop indexes into
  // the world's items. It also means that an item created in the middle shifts every row after it.
  ASSERT_EQ(world->items.size(), std::size(item_rows));
  for (std::size_t i = 0; i < std::size(item_rows); ++i) {
    const ItemRow& row = item_rows[i];
    const Item& item = *world->items[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(item.kind_name(), row.kind_name);
    EXPECT_EQ(item.kind, row.kind);
    EXPECT_EQ(item.name, row.name);
    EXPECT_EQ(item.durability, row.durability);
    EXPECT_EQ(item.description, row.description);
    // Covers the values that have no column of their own. For the stone the line is built from
    // level 1, damage 4, the text for no effects and a weight of 2 kg.
    EXPECT_EQ(item.item_descr(), row.descr);
    // Needed because the description hides how an effect is stored: "10 % lifesteal" is kept as
    // 0.1, but "10 % increased crit chance" as 10. A mix-up of the two scales would show only
    // here.
    EXPECT_EQ(details(item), row.details);
  }
}

// The text shown to the player and the amount applied are separate fields, so changing one could
// leave the other behind. The expected text is built from the amount: 40 has to give "Restores 40
// hitpoints". Every potion is held to this wording, so one with another kind of effect would fail
// here.
TEST_F(WorldContent, RestoringItemsNameTheAmountTheyRestore) {
  for (const auto& item : world->items) {
    if (const auto* potion = as<Potion>(item.get())) {
      EXPECT_EQ(potion->effect_text, "Restores " + potion->effect_value.to_string() + " hitpoints")
          << potion->name;
      // With a fraction, the sentence would show decimals to the player.
      EXPECT_TRUE(potion->effect_value.is_whole()) << potion->name;
    }
  }
}

}  // namespace
}  // namespace cellbound
