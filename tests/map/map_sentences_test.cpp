/*
 * Checks the spoken form of the map from two sides. A table of fixed cases gives a hero's room and
 * a set of visited rooms, and demands both the picture that is chosen and its exact sentences; a
 * second test demands that the table has a case for each picture name. The last test has no fixed
 * texts: it builds sets of visited rooms section by section, drops those that play cannot reach,
 * and holds the sentences for each possible hero's room against the names in the built world.
 */
#include "map/map_sentences.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/world_content.hpp"
#include "core/area.hpp"
#include "core/room_codes.hpp"
#include "map/map_pictures.hpp"
#include "world/world.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;

// Room codes start at 1 and the array at 0, so code 1 sets flags[0] and code 16 sets flags[15].
// Each code must lie between 1 and room::count, since nothing checks the index. Order and repeated
// codes make no difference, and an empty list leaves all rooms unvisited.
std::array<bool, room::count> flags_of(const std::vector<std::int64_t>& visited) {
  // The empty braces set each flag to false; without them the rooms not listed would hold
  // indeterminate values.
  std::array<bool, room::count> flags{};
  for (const std::int64_t code : visited) flags[code - 1] = true;
  return flags;
}

// The rows below fill these members by position, so a new member belongs at the end, or each row
// must change with it.
struct PictureCase {
  // Serves three ends: the picture name expected for the case, the last part of the test's name,
  // and the entry that the coverage test looks for. As part of a test's name it must be unique and
  // hold only letters, digits and underscores.
  const char* picture;
  // Kept as wide as the room codes, and narrowed to int only where the map functions are called.
  std::int64_t hero_room;
  // The hero's own room is listed in each row, as a hero cannot stand in a room that has not been
  // visited.
  std::vector<std::int64_t> visited;
  // The whole text, compared character by character: a line break stands between two sentences and
  // none after the last.
  const char* sentences;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// PictureCase. Without it a failure would show the bytes of the struct instead of a name such as
// "B7".
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.picture; }

// Needs no set-up of its own, because all that differs from case to case is in the parameter.
class MapSentencesTest : public ::testing::TestWithParam<PictureCase> {};

// The map told to a listener: each of the 27 pictures, from the rooms visited to its sentences.
TEST_P(MapSentencesTest, TellWhatThePictureShows) {
  const PictureCase& c = GetParam();
  const auto flags = flags_of(c.visited);
  // Stops the case when another picture is chosen, for its sentences would then differ for a
  // reason already told. Small changes decide the picture: with the hero in the Stash, the visited
  // rooms Cell, Hallway and Stash give A5, and adding Long gone gives A4.
  ASSERT_EQ(map_picture_name(static_cast<int>(c.hero_room), flags), c.picture);
  // Order is part of what is checked: the order of the rooms in the list, of the directions under
  // a room, and the place of the hero's sentence at the end.
  EXPECT_EQ(map_in_words(static_cast<int>(c.hero_room), flags), c.sentences);
}

// Rooms of other sections are visited in some cases: the map of one section never tells them.
const PictureCase picture_cases[] = {
    {"A1",
     room::cell,
     {room::cell},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited room here: Cell.\n"
     "You are here: Cell."},
    {"A2",
     room::hallway,
     {room::cell, room::hallway},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Hallway and Cell.\n"
     "South of Hallway: Cell.\n"
     "You are here: Hallway."},
    {"A3",
     room::long_gone,
     {room::cell, room::hallway, room::long_gone},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Long gone, Hallway and Cell.\n"
     "East of Long gone: Hallway.\n"
     "South of Hallway: Cell.\n"
     "You are here: Long gone."},
    {"A4",
     room::stash,
     {room::cell, room::hallway, room::long_gone, room::stash},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Long gone, Hallway, Stash and Cell.\n"
     "East of Long gone: Hallway.\n"
     "East of Hallway: Stash.\n"
     "South of Hallway: Cell.\n"
     "You are here: Stash."},
    {"A5",
     room::stash,
     {room::cell, room::hallway, room::stash},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Hallway, Stash and Cell.\n"
     "East of Hallway: Stash.\n"
     "South of Hallway: Cell.\n"
     "You are here: Stash."},
    {"A6",
     room::armory,
     {room::cell, room::hallway, room::long_gone, room::stash, room::armory},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Armory, Long gone, Hallway, Stash and Cell.\n"
     "South of Armory: Long gone, Hallway and Stash.\n"
     "East of Long gone: Hallway.\n"
     "East of Hallway: Stash.\n"
     "South of Hallway: Cell.\n"
     "You are here: Armory."},
    {"A7",
     room::hallway,
     {room::cell, room::hallway, room::stash, room::armory},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Armory, Hallway, Stash and Cell.\n"
     "South of Armory: Hallway and Stash.\n"
     "East of Hallway: Stash.\n"
     "South of Hallway: Cell.\n"
     "You are here: Hallway."},
    {"A8",
     room::long_gone,
     {room::cell, room::hallway, room::long_gone, room::armory, room::yard, room::sanctuary},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Armory, Long gone, Hallway and Cell.\n"
     "South of Armory: Long gone and Hallway.\n"
     "East of Long gone: Hallway.\n"
     "South of Hallway: Cell.\n"
     "You are here: Long gone."},
    {"A9",
     room::armory,
     {room::cell, room::hallway, room::armory},
     "This map shows the part of the prison around the room Cell.\n"
     "Visited rooms here: Armory, Hallway and Cell.\n"
     "South of Armory: Hallway.\n"
     "South of Hallway: Cell.\n"
     "You are here: Armory."},
    {"B1",
     room::yard,
     {room::cell, room::hallway, room::stash, room::armory, room::yard},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited room here: Yard.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Yard."},
    {"B2",
     room::sanctuary,
     {room::yard, room::sanctuary},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Yard and Sanctuary.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Sanctuary."},
    {"B3",
     room::mechanum,
     {room::yard, room::sanctuary, room::mechanum},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Yard, Sanctuary and Mechanum.\n"
     "East of Yard: Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Mechanum."},
    {"B4",
     room::corridor,
     {room::yard, room::sanctuary, room::mechanum, room::corridor},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Corridor, Yard, Sanctuary and Mechanum.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Corridor."},
    {"B5",
     room::mechanum,
     {room::yard, room::mechanum},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Yard and Mechanum.\n"
     "East of Yard: Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Mechanum."},
    {"B6",
     room::corridor,
     {room::yard, room::mechanum, room::corridor},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Corridor, Yard and Mechanum.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Corridor."},
    {"B7",
     room::nursery,
     {room::yard, room::mechanum, room::corridor, room::nursery},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Nursery, Corridor, Yard and Mechanum.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Nursery."},
    {"B8",
     room::wilhelms_quarters,
     {room::yard, room::mechanum, room::corridor, room::nursery, room::wilhelms_quarters},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Wilhelms quarters, Nursery, Corridor, Yard and Mechanum.\n"
     "East of Wilhelms quarters: Nursery.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Wilhelms quarters."},
    {"B9",
     room::elfrides_quarters,
     {room::yard, room::mechanum, room::corridor, room::nursery, room::elfrides_quarters},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Nursery, Elfrides quarters, Corridor, Yard and Mechanum.\n"
     "East of Nursery: Elfrides quarters.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Elfrides quarters."},
    {"B10",
     room::wilhelms_quarters,
     {room::yard, room::mechanum, room::corridor, room::nursery, room::wilhelms_quarters,
      room::elfrides_quarters},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Wilhelms quarters, Nursery, Elfrides quarters, Corridor, Yard and "
     "Mechanum.\n"
     "East of Wilhelms quarters: Nursery.\n"
     "East of Nursery: Elfrides quarters.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "You are here: Wilhelms quarters."},
    {"B11",
     room::yard,
     {room::cell, room::hallway, room::long_gone, room::stash, room::armory, room::yard,
      room::sanctuary, room::mechanum, room::corridor, room::nursery, room::wilhelms_quarters,
      room::elfrides_quarters, room::hunger},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Wilhelms quarters, Nursery, Elfrides quarters, Corridor, Yard, Sanctuary "
     "and Mechanum.\n"
     "East of Wilhelms quarters: Nursery.\n"
     "East of Nursery: Elfrides quarters.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Yard."},
    {"B12",
     room::sanctuary,
     {room::yard, room::sanctuary, room::mechanum, room::corridor, room::nursery,
      room::wilhelms_quarters},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Wilhelms quarters, Nursery, Corridor, Yard, Sanctuary and Mechanum.\n"
     "East of Wilhelms quarters: Nursery.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Sanctuary."},
    {"B13",
     room::elfrides_quarters,
     {room::yard, room::sanctuary, room::mechanum, room::corridor, room::nursery,
      room::elfrides_quarters},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Nursery, Elfrides quarters, Corridor, Yard, Sanctuary and Mechanum.\n"
     "East of Nursery: Elfrides quarters.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Elfrides quarters."},
    {"B14",
     room::nursery,
     {room::yard, room::sanctuary, room::mechanum, room::corridor, room::nursery},
     "This map shows the part of the prison around the room Yard.\n"
     "Visited rooms here: Nursery, Corridor, Yard, Sanctuary and Mechanum.\n"
     "South of Nursery: Corridor.\n"
     "South of Corridor: Mechanum.\n"
     "East of Yard: Corridor and Mechanum.\n"
     "South of Yard: a room that is not on this map.\n"
     "East of Sanctuary: Yard.\n"
     "You are here: Nursery."},
    {"C1",
     room::hunger,
     {room::hunger},
     "This map shows the part of the prison around the room Hunger.\n"
     "Visited room here: Hunger.\n"
     "South of Hunger: a room that is not on this map.\n"
     "You are here: Hunger."},
    {"C2",
     room::riddle,
     {room::hunger, room::riddle},
     "This map shows the part of the prison around the room Hunger.\n"
     "Visited rooms here: Riddle and Hunger.\n"
     "South of Riddle: Hunger.\n"
     "South of Hunger: a room that is not on this map.\n"
     "You are here: Riddle."},
    {"C3",
     room::the_stance,
     {room::hunger, room::riddle, room::the_stance},
     "This map shows the part of the prison around the room Hunger.\n"
     "Visited rooms here: The stance, Riddle and Hunger.\n"
     "South of The stance: Riddle.\n"
     "South of Riddle: Hunger.\n"
     "South of Hunger: a room that is not on this map.\n"
     "You are here: The stance."},
    {"C4",
     room::siegfrieds_quarters,
     {room::cell, room::yard, room::hunger, room::riddle, room::the_stance,
      room::siegfrieds_quarters},
     "This map shows the part of the prison around the room Hunger.\n"
     "Visited rooms here: Siegfrieds quarters, The stance, Riddle and Hunger.\n"
     "South of Siegfrieds quarters: The stance.\n"
     "South of The stance: Riddle.\n"
     "South of Riddle: Hunger.\n"
     "South of Hunger: a room that is not on this map.\n"
     "You are here: Siegfrieds quarters."},
};

// The lambda names each test after its picture instead of its index, as in
// Pictures/MapSentencesTest.TellWhatThePictureShows/A1, so that one case can be run by a filter
// and keeps its name when rows are added before it. GoogleTest refuses two cases of the same name.
INSTANTIATE_TEST_SUITE_P(Pictures, MapSentencesTest, ::testing::ValuesIn(picture_cases),
                         [](const auto& info) { return std::string(info.param.picture); });

// A plain TEST only shares the suite's name with the fixture above and has no parameter, so it
// walks the table itself. Comparing sets catches both a picture that has no case and a case whose
// picture does not exist, whatever the order of either list.
TEST(MapSentencesTest, EveryPictureHasItsCase) {
  std::set<std::string> covered;
  for (const PictureCase& c : picture_cases) covered.insert(c.picture);
  // Held in a variable so that begin and end below belong to the same vector.
  const std::vector<std::string_view> names = map_picture_names();
  // The range constructor makes a string of each view, which gives both sides the same type to
  // compare.
  EXPECT_EQ(covered, std::set<std::string>(names.begin(), names.end()));
}

// The room through whose door a room is first entered: it has been visited before.
bool reachable(const std::array<bool, room::count>& flags) {
  // Each room has one row here but the Cell, which needs no other room before it. Only the room
  // directly before is given, yet the whole way back follows once all rows hold: Siegfrieds
  // quarters need The stance, that needs Riddle, then Hunger, Nursery, Corridor, Mechanum, Yard,
  // Armory, Hallway and Cell. A new room needs a row, or sets that play cannot reach would pass.
  const std::pair<std::int64_t, std::int64_t> entered_from[] = {
      {room::hallway, room::cell},
      {room::long_gone, room::hallway},
      {room::stash, room::hallway},
      {room::armory, room::hallway},
      {room::yard, room::armory},
      {room::sanctuary, room::yard},
      {room::mechanum, room::yard},
      {room::corridor, room::mechanum},
      {room::nursery, room::corridor},
      {room::wilhelms_quarters, room::nursery},
      {room::elfrides_quarters, room::nursery},
      {room::hunger, room::nursery},
      {room::riddle, room::hunger},
      {room::the_stance, room::riddle},
      {room::siegfrieds_quarters, room::the_stance}};
  for (const auto& [room_code, from] : entered_from) {
    // A room that is not visited asks nothing of the room before it. Hallway without Cell fails
    // here, while Cell without Hallway passes.
    if (flags[room_code - 1] && !flags[from - 1]) return false;
  }
  // The set with no room at all also ends here as reachable; the caller then finds no room for the
  // hero in it and checks nothing.
  return true;
}

// Over every visited set of every section that play can reach: the sentences name the hero's
// room as it is called in the game, and no room that has not been visited, but for the rooms
// that every picture of a section draws.
TEST(MapSentencesTest, NameTheHerosRoomAndNoRoomNotVisited) {
  // Built once before the loops, as it is only read, for the names of the rooms.
  const auto world = build_world();
  const std::set<std::int64_t> always_drawn = {room::cell, room::hunger};
  // A run of room codes with both ends included, which is why the number of rooms below adds 1.
  struct Section {
    std::int64_t first;
    std::int64_t last;
  };
  // The three runs join without a gap from 1 to 16 and have 5, 7 and 4 rooms, so 32 + 128 + 16 =
  // 176 subsets are tried before the unreachable ones are dropped. The bounds are plain numbers:
  // if the rooms are renumbered or a section grows, they must follow by hand.
  for (const Section section : {Section{1, 5}, Section{6, 12}, Section{13, 16}}) {
    const int rooms = static_cast<int>(section.last - section.first + 1);
    // Each number is a set of rooms: bit i stands for the room with code first + i. For the codes
    // 6 to 12 it counts from 0, no room, to 127, all seven.
    for (int subset = 0; subset < (1 << rooms); ++subset) {
      // The rooms before the section were all passed on the way in.
      std::array<bool, room::count> flags{};
      // Needed for the check that follows: the Yard is entered from the Armory, so without the
      // earlier rooms a set with the Yard would be dropped as unreachable. For the first section
      // the loop does nothing.
      for (std::int64_t code = 1; code < section.first; ++code) flags[code - 1] = true;
      // With first = 6 and subset = 5, binary 101, bits 0 and 2 set flags[5] and flags[7], the
      // rooms 6 and 8. The shift binds before the &, so the bit is moved down and then masked.
      for (int i = 0; i < rooms; ++i) flags[section.first - 1 + i] = (subset >> i & 1) != 0;
      // Drops sets with a room whose way in was never passed, as play cannot bring them about and
      // the map owes them no answer.
      if (!reachable(flags)) continue;
      for (std::int64_t hero = section.first; hero <= section.last; ++hero) {
        if (!flags[hero - 1]) continue;  // the hero's room is always visited
        const std::string words = map_in_words(static_cast<int>(hero), flags);
        // The sentences must agree with the picture: where none is drawn for this hero and these
        // rooms, the text is empty. The rest of the checks is then skipped, as there is no
        // sentence to search.
        if (!map_picture(static_cast<int>(hero), flags)) {
          EXPECT_EQ(words, "");
          continue;
        }
        // Adds the whole text to each failure reported further down in this turn of the loop,
        // since a failed search alone would not show what was searched.
        SCOPED_TRACE(words);
        // The name goes into the pattern as it is, so a room name with a character special to
        // regular expressions would need escaping. The escaped full stop ends the match, so a
        // longer name that only begins with the hero's does not pass.
        EXPECT_TRUE(std::regex_search(
            words,
            std::regex("You are here: " + world->room(hero).name + "\\.", std::regex::icase)));
        // Goes through the rooms of all sections, so a room of a later section named too early is
        // caught as well.
        for (std::int64_t code = 1; code <= room::count; ++code) {
          // The map writes one name otherwise in case only ("The stance"), which is heard alike.
          const std::regex named("\\b" + world->room(code).name + "\\b", std::regex::icase);
          // The word boundaries keep a name from being found inside a longer word. The opening
          // sentence is searched too, so "around the room Hunger" counts as naming Hunger.
          if (std::regex_search(words, named)) {
            // Works in one direction only: a named room must be visited or always drawn. A visited
            // room that the text leaves out is not noticed here; the exact texts of the table
            // cover that.
            EXPECT_TRUE(flags[code - 1] || always_drawn.contains(code)) << world->room(code).name;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace cellbound
