/*
 * Checks the map pictures from three sides: which picture a room and a set of visited flags
 * select, where each picture puts its rooms, and whether the text as a whole matches a stored
 * golden file. The three complete section pictures below are the fixed reference. Smaller pictures
 * are measured against them by finding a room's label and the wall to its left, then comparing
 * columns after a sideways shift. The table of layouts feeds both placement tests, so a change to
 * a picture's position belongs there. The golden file is the one piece of state kept outside the
 * process, and the last test can rewrite it.
 */
#include "map/map_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/room_codes.hpp"
#include "support/lines.hpp"

namespace cellbound {
namespace {

// The complete pictures of the three map sections, exactly as the game draws them.
constexpr std::string_view complete_a6 = R"(
             |''''''''''''''''''''''''|
             |                        |
             |                        |
             |                        |
             |         Armory         |
             |                        |
             |                        |
             |                        |
             |                        |
             |                        |
       |''''''''''|''''''''''''''|''''''''''|
       |          |              |          |
       |  Long    |   Hallway    |  Stash   |
       |  gone    |              |          |
       |          |              |          |
       |          |              |          |
       '''''''''''''|''''''''''|'''''''''''''
                    |          |
                    |   Cell   |
                    |          |
                    |          |
                    |..........|)";

// Columns matter here, as the placement tests measure them: counting from 0, the Yard's west wall
// is at 21 and the Corridor's at 49. The word "quarters" stands in two rooms, so lookups use
// "Wilhelms" and "Elfrides" instead.
constexpr std::string_view complete_b11 = R"(
                                |''''''''''''''|''''''''''''''|''''''''''''''|
                                |              |              |              |
                                |              |              |              |
                                |   Wilhelms   |   Nursery    |   Elfrides   |
                                |   quarters   |              |   quarters   |
                                |              |              |              |
                                |              |              |              |
                                '..............''|''''''''''|''..............'
                                                 |          |
                                                 |  C       |
                                                 |  o       |
                                                 |  r       |
                                                 |  r       |
                                                 |  i       |
                                                 |  d       |
                     |'''''''''''''''''''''''''''|  o       |
                     |                           |  r       |
           |'''''''''|                           |          |
           | Sanct-  |                           |'''''''''''|
           | uary    |                           |           |
           |         |           Yard            |           |
           |         |                           |  Mechanum |
           ''''''''''|                           |           |
                     |                           |           |
                     |                           |...........|
                     |                           |
                     '|''''''''''''''''''''''''|'')";

// Each room shares its top edge with the floor of the room above, which is why the edges over the
// Riddle and Hunger carry an extra quote at both ends. The row with Siegfrieds' name has walls
// drawn with "i", so it holds no '|' to measure from.
constexpr std::string_view complete_c4 = R"(
          .''''''''.
         i          i
        i            i
       i  Siegfrieds  i
       |  quarters    |
       |              |
       |              |
      |''''''''''''''''|
      |                |
      |                |
      |   The stance   |
      |                |
      |                |
      |                |
      '|''''''''''''''|'
       |              |
       |              |
       |    Riddle    |
       |              |
       |              |
       |              |
       '|''''''''''''|'
        |            |
        |            |
        |   Hunger   |
        |            |
        |            |
        |            |
       |''''''''''''''|)";

// Room codes count from 1 and flags from 0, so visited({1, 3}) sets flags 0 and 2. Codes must lie
// in 1 to room::count: 0, which stands for no room, would index outside the array. An empty list
// gives flags that are all false, and a repeated code changes nothing.
std::array<bool, room::count> visited(std::initializer_list<std::int64_t> codes) {
  std::array<bool, room::count> flags{};
  for (const std::int64_t code : codes) flags[static_cast<std::size_t>(code - 1)] = true;
  return flags;
}

// Every room from the Cell to the one given.
std::array<bool, room::count> visited_up_to(std::int64_t last) {
  std::array<bool, room::count> flags{};
  // Relies on the room codes being consecutive numbers that rise from room::cell. A `last` below
  // the Cell's code leaves every flag false, and one above room::count would write past the array.
  for (std::int64_t code = room::cell; code <= last; ++code) {
    flags[static_cast<std::size_t>(code - 1)] = true;
  }
  return flags;
}

using testing::lines_of;

struct Place {
  int line;
  int col;
};

// Returns the first match from the top down, and the leftmost within its row. A label therefore
// has to be unique in the picture and fit on one row.
std::optional<Place> find_label(std::string_view picture, std::string_view label) {
  const auto lines = lines_of(picture);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto col = lines[i].find(label);
    if (col != std::string::npos) return Place{static_cast<int>(i), static_cast<int>(col)};
  }
  return std::nullopt;
}

// The column of the west wall of the room that carries `label`.
int west_wall(std::string_view picture, std::string_view label) {
  // The search runs backwards from the label's first character, that character included, so for "|
  // C" the result is the label's own column. In the complete section A, "Hallway" starts at column
  // 22 and the nearest '|' to its left is at 18. A missing label gives -1, which no expected
  // column equals.
  const auto place = find_label(picture, label);
  if (!place) return -1;
  return static_cast<int>(lines_of(picture)[place->line].rfind('|', place->col));
}

// Pins the three reference pictures character by character. The placement test further down takes
// its columns from these same literals, so a deliberate redraw has to be made here as well.
TEST(MapPictures, CompletePicturesAreDrawnExactly) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"A6", complete_a6}, {"B11", complete_b11}, {"C4", complete_c4}};
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(map_picture_by_name(name), expected);
  }
}

// One row of the selection test: the current room and the visited flags go in, and the name of the
// expected picture comes out. An empty `picture` means that no map is shown.
struct SelectionCase {
  std::string_view what;
  std::int64_t room;  // 0: no room at all
  std::array<bool, room::count> visited;
  std::optional<std::string_view> picture;
};

TEST(MapPictures, ChoosesThePictureByTheSectionsTables) {
  using namespace room;
  // The current room decides the section, and flags from other sections have no influence:
  // standing in the Hallway with all seven rooms of section B visited still gives A2. Empty flags
  // give A1 in the Cell but no picture in the Yard or in Hunger.
  const SelectionCase cases[] = {
      {"start in the Cell", cell, visited({cell}), "A1"},
      {"start, Cell flag not yet set", cell, visited({}), "A1"},
      {"Hallway", hallway, visited({cell, hallway}), "A2"},
      {"back in the Cell after the Hallway", cell, visited({cell, hallway}), "A2"},
      {"Long gone", long_gone, visited({cell, hallway, long_gone}), "A3"},
      {"Long gone and Stash", stash, visited({cell, hallway, long_gone, stash}), "A4"},
      {"Cell, Hallway and Stash", stash, visited({cell, hallway, stash}), "A5"},
      {"all of section A", armory, visited({cell, hallway, long_gone, stash, armory}), "A6"},
      {"all of A but Long gone", armory, visited({cell, hallway, stash, armory}), "A7"},
      {"all of A but Stash", armory, visited({cell, hallway, long_gone, armory}), "A8"},
      {"Armory straight from the Hallway", armory, visited({cell, hallway, armory}), "A9"},
      {"section B visited, standing in A", hallway,
       visited({cell, hallway, yard, sanctuary, mechanum, corridor, nursery, wilhelms_quarters,
                elfrides_quarters}),
       "A2"},
      {"Yard", yard, visited({cell, hallway, armory, yard}), "B1"},
      {"Sanctuary", sanctuary, visited({yard, sanctuary}), "B2"},
      {"Mechanum after the Sanctuary", mechanum, visited({yard, sanctuary, mechanum}), "B3"},
      {"Corridor after the Sanctuary", corridor, visited({yard, sanctuary, mechanum, corridor}),
       "B4"},
      {"Mechanum", mechanum, visited({yard, mechanum}), "B5"},
      {"Corridor", corridor, visited({yard, mechanum, corridor}), "B6"},
      {"Nursery", nursery, visited({yard, mechanum, corridor, nursery}), "B7"},
      {"Wilhelms quarters", wilhelms_quarters,
       visited({yard, mechanum, corridor, nursery, wilhelms_quarters}), "B8"},
      {"Elfrides quarters", elfrides_quarters,
       visited({yard, mechanum, corridor, nursery, elfrides_quarters}), "B9"},
      {"all of B but the Sanctuary", yard,
       visited({yard, mechanum, corridor, nursery, wilhelms_quarters, elfrides_quarters}), "B10"},
      {"all of section B", sanctuary,
       visited(
           {yard, sanctuary, mechanum, corridor, nursery, wilhelms_quarters, elfrides_quarters}),
       "B11"},
      {"all of B but Elfrides quarters", wilhelms_quarters,
       visited({yard, sanctuary, mechanum, corridor, nursery, wilhelms_quarters}), "B12"},
      {"all of B but Wilhelms quarters", elfrides_quarters,
       visited({yard, sanctuary, mechanum, corridor, nursery, elfrides_quarters}), "B13"},
      {"all of B but both quarters", nursery,
       visited({yard, sanctuary, mechanum, corridor, nursery}), "B14"},
      {"section B with no flags", yard, visited({}), std::nullopt},
      {"section B with only section A", yard, visited({cell, hallway, long_gone, stash, armory}),
       std::nullopt},
      {"Hunger", hunger, visited({hunger}), "C1"},
      {"Riddle", riddle, visited({hunger, riddle}), "C2"},
      {"back in Hunger after the Riddle", hunger, visited({hunger, riddle}), "C2"},
      {"The stance", the_stance, visited({hunger, riddle, the_stance}), "C3"},
      {"Siegfrieds quarters", siegfrieds_quarters,
       visited({hunger, riddle, the_stance, siegfrieds_quarters}), "C4"},
      {"Hunger with all of A and B", hunger, visited_up_to(hunger), "C1"},
      {"section C with no flags", hunger, visited({}), std::nullopt},
      {"the Wheel", wheel, visited_up_to(wheel), std::nullopt},
      {"no room", 0, visited({cell}), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(map_picture_name(c.room, c.visited), c.picture);
    // Runs the same input through the second entry point, so that the name and the drawn text
    // cannot drift apart.
    const auto picture = map_picture(c.room, c.visited);
    // Has to be an ASSERT, because the lines below dereference both optionals. A mismatch ends the
    // whole test, so later cases are not run.
    ASSERT_EQ(picture.has_value(), c.picture.has_value());
    if (picture) {
      EXPECT_EQ(*picture, map_picture_by_name(*c.picture));
    }
  }
}

// How each picture is laid out: the room whose west wall places it, that wall's column, and the
// labels of the rooms it draws ("|  C" is the Corridor's first letter with its west wall).
struct Layout {
  std::string_view picture;
  std::string_view anchor;
  int west_wall;
  std::vector<std::string_view> drawn;
};

// Built once on the first call and shared by reference. Each anchor must be a room the picture
// draws, or its wall cannot be found. Labels in `drawn` must be spelled exactly as in the label
// list of the test below, because that test walks its own list and would not look for an unknown
// one.
const std::vector<Layout>& layouts() {
  static const std::vector<Layout> all = {
      {"A1", "Cell", 8, {"Cell"}},
      {"A2", "Hallway", 6, {"Hallway", "Cell"}},
      {"A3", "Hallway", 18, {"Long", "Hallway", "Cell"}},
      {"A4", "Hallway", 18, {"Long", "Hallway", "Stash", "Cell"}},
      {"A5", "Hallway", 6, {"Hallway", "Stash", "Cell"}},
      {"A6", "Hallway", 18, {"Armory", "Long", "Hallway", "Stash", "Cell"}},
      {"A7", "Hallway", 18, {"Armory", "Hallway", "Stash", "Cell"}},
      {"A8", "Hallway", 18, {"Armory", "Long", "Hallway", "Cell"}},
      {"A9", "Hallway", 18, {"Armory", "Hallway", "Cell"}},
      {"B1", "Yard", 5, {"Yard"}},
      {"B2", "Yard", 17, {"Sanct-", "Yard"}},
      {"B3", "Yard", 17, {"Sanct-", "Yard", "Mechanum"}},
      {"B4", "Yard", 17, {"Sanct-", "Yard", "Mechanum", "|  C"}},
      {"B5", "Yard", 5, {"Yard", "Mechanum"}},
      {"B6", "Yard", 5, {"Yard", "Mechanum", "|  C"}},
      {"B7", "Yard", 5, {"Yard", "Mechanum", "|  C", "Nursery"}},
      {"B8", "Yard", 5, {"Yard", "Mechanum", "|  C", "Nursery", "Wilhelms"}},
      {"B9", "Yard", 5, {"Yard", "Mechanum", "|  C", "Nursery", "Elfrides"}},
      {"B10", "Yard", 5, {"Yard", "Mechanum", "|  C", "Nursery", "Wilhelms", "Elfrides"}},
      {"B11",
       "Yard",
       21,
       {"Sanct-", "Yard", "Mechanum", "|  C", "Nursery", "Wilhelms", "Elfrides"}},
      {"B12", "Yard", 21, {"Sanct-", "Yard", "Mechanum", "|  C", "Nursery", "Wilhelms"}},
      {"B13", "Yard", 21, {"Sanct-", "Yard", "Mechanum", "|  C", "Nursery", "Elfrides"}},
      {"B14", "Yard", 21, {"Sanct-", "Yard", "Mechanum", "|  C", "Nursery"}},
      {"C1", "Hunger", 8, {"Hunger"}},
      {"C2", "Hunger", 8, {"Riddle", "Hunger"}},
      {"C3", "Hunger", 8, {"The stance", "Riddle", "Hunger"}},
      {"C4", "Hunger", 8, {"Siegfrieds", "The stance", "Riddle", "Hunger"}},
  };
  return all;
}

std::string_view complete_picture_of(std::string_view name) {
  // The first letter of the name is its section. The name must not be empty, and any letter other
  // than A or B falls through to section C.
  switch (name.front()) {
    case 'A':
      return complete_a6;
    case 'B':
      return complete_b11;
    default:
      return complete_c4;
  }
}

// Fixes the absolute column of one room per picture. The next test derives the columns of the
// other rooms from it.
TEST(MapPictures, EachPictureIsPlacedByItsBaseColumn) {
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.picture);
    EXPECT_EQ(west_wall(map_picture_by_name(layout.picture), layout.anchor), layout.west_wall);
  }
}

TEST(MapPictures, DrawsExactlyItsRoomsInTheirPlacesOfTheCompletePicture) {
  const std::vector<std::string_view> all_labels = {
      "Cell", "Hallway", "Long",     "Stash",    "Armory", "Yard",   "Sanct-",     "Mechanum",
      "|  C", "Nursery", "Wilhelms", "Elfrides", "Hunger", "Riddle", "The stance", "Siegfrieds"};
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.picture);
    const std::string picture = map_picture_by_name(layout.picture);
    const std::string_view complete = complete_picture_of(layout.picture);
    // How far the picture is moved sideways from the complete one. For A2 it is 6 - 18 = -12, so
    // the Cell's label, at column 24 in the complete picture, is expected at 12. For B2 it is 17 -
    // 21 = -4.
    const int shift = layout.west_wall - west_wall(complete, layout.anchor);
    for (std::string_view label : all_labels) {
      SCOPED_TRACE(label);
      const auto place = find_label(picture, label);
      const bool drawn =
          std::find(layout.drawn.begin(), layout.drawn.end(), label) != layout.drawn.end();
      // Fails both for a room that is missing and for one that should not be there, and guards the
      // dereference of `place` below.
      ASSERT_EQ(place.has_value(), drawn);
      if (drawn) {
        // Compares columns but not rows, since leaving out the upper rooms moves the rest up. The
        // lookup in the complete picture is not checked first, so `drawn` may list only rooms of
        // the picture's own section.
        EXPECT_EQ(place->col, find_label(complete, label)->col + shift);
      }
    }
  }
}

// With no room above it, a room's top edge has to lose the extra quotes it shows in C4. There the
// Riddle's edge starts with a quote at column 6 and the wall at 7; in C2 the row starts with the
// wall at 7.
TEST(MapPictures, TopmostRoomOfSectionCClosesWithItsOwnTopEdge) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"C1", "        |''''''''''''|"},
      {"C2", "       |''''''''''''''|"},
      {"C3", "      |''''''''''''''''|"},
  };
  for (const auto& [name, top] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lines_of(map_picture_by_name(name)).at(1), top);
  }
}

TEST(MapPictures, EveryPictureIsOneBlankLineThenTheRoomsWithoutTrailingBlanks) {
  for (std::string_view name : map_picture_names()) {
    SCOPED_TRACE(name);
    const std::string picture = map_picture_by_name(name);
    ASSERT_EQ(picture.front(), '\n');
    const auto lines = lines_of(picture);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos) << "rows of absent rooms";
      EXPECT_NE(lines[i].back(), ' ');
      // The complete section B, for comparison, is 78 columns wide.
      EXPECT_LE(lines[i].size(), 110u) << "wider than the console";
    }
  }
}

// Section A ends at A9, and names are case sensitive.
TEST(MapPictures, UnknownNameIsRejected) {
  EXPECT_THROW(map_picture_by_name("A10"), std::invalid_argument);
  EXPECT_THROW(map_picture_by_name("c1"), std::invalid_argument);
}

std::filesystem::path golden_path() {
#ifdef CELLBOUND_MAP_GOLDEN
  // The build can define this macro to say where the golden file is. Otherwise it is looked for
  // beside this source, using the path the compiler was given; if that path is relative, it
  // depends on the directory the test runs in.
  return CELLBOUND_MAP_GOLDEN;
#else
  return std::filesystem::path(__FILE__).parent_path() / "map_pictures.golden.txt";
#endif
}

// Joins the pictures in the order of map_picture_names(), so reordering the names also changes the
// golden text. Each gets a header such as "== A1 ==", and because a picture begins with a newline,
// a blank line follows the header. Another blank line separates it from the next header.
std::string all_pictures() {
  std::string out;
  for (std::string_view name : map_picture_names()) {
    if (!out.empty()) out += "\n";
    out += "== " + std::string(name) + " ==\n" + map_picture_by_name(name) + "\n";
  }
  return out;
}

std::string read_file(const std::filesystem::path& path) {
  // Binary mode here and when writing keeps line endings as they are, so the comparison is byte
  // for byte on every platform. A file that cannot be opened yields an empty string, not an
  // exception.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Set UPDATE_GOLDEN=1 to rewrite the file after a deliberate change to the pictures.
TEST(MapPictures, AllPicturesMatchTheGoldenFile) {
  const std::string expected = all_pictures();
  const char* update = std::getenv("UPDATE_GOLDEN");
  // The null test must come first, since a string_view cannot be made from a null pointer. Values
  // other than exactly "1" leave the file alone.
  if (update != nullptr && std::string_view(update) == "1") {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back below. After an update the comparison therefore shows just that the
    // write succeeded.
    std::ofstream(golden_path(), std::ios::binary) << expected;
  }
  // Reports an absent file with its path, instead of a long difference against empty text.
  ASSERT_TRUE(std::filesystem::exists(golden_path())) << golden_path();
  EXPECT_EQ(read_file(golden_path()), expected);
}

}  // namespace
}  // namespace cellbound
