/*
 * Saves a game to text, loads that text into a second session and checks that the same game comes
 * back, then feeds altered or handmade files to the loader and checks that each is refused for the
 * expected reason. A round trip runs through saved, must_load and adopt, and the result is
 * compared by value, by object identity and by saving once more. The refusals are tables of
 * CraftedFile rows: a label, a function that turns a good save into a bad one, and a part of the
 * expected message, which expect_refused works through. Tests on the fixture start from a game
 * under way, while those on names, stored files and well water set up their own sessions.
 */
#include "saves/save_record.hpp"

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/creature.hpp"
#include "screens/saves/save_screens.hpp"
#include "screens/world/room_screen.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"
#include "world/entry.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = SaveJson;

// googletest builds a new fixture for each test, so a test may change the game freely without
// affecting the next.
struct SaveRecordTest : ::testing::Test {
  SaveRecordTest() { make_mid_game(game); }
  Session session;
  // Must stay declared after session, as members are initialised in that order and this one refers
  // into it. The constructor's body runs after both, so it can already use the game.
  Game& game = session.game;
};

TEST_F(SaveRecordTest, AGameUnderWayComesBackFieldByFieldWithEverythingShared) {
  // A separate session, so that whatever the file does not carry cannot be supplied by the game
  // that was saved.
  Session restored;
  adopt(restored, must_load(saved(game)));
  expect_same_game(game, restored.game);
  // Saving the restored game writes the very same record.
  EXPECT_EQ(saved(restored.game), saved(game));
}

// These checks compare addresses, not contents. Two equal copies of a door would pass a comparison
// field by field, yet unlocking one from the Cell would leave the other locked in the Hallway.
TEST_F(SaveRecordTest, ObjectsReferredToFromSeveralPlacesStayOneObject) {
  Session restored;
  adopt(restored, must_load(saved(game)));
  Game& back = restored.game;
  Creature& hero = back.hero();
  // The gate key in the hero's pack is the very key of the Armory's gate.
  EXPECT_EQ(item_in(hero.inventory[Carry3]), door_of(back, 5).key);
  // The cell door stands in the Cell and in the Hallway, and joins those very rooms.
  Door& cell_door = door_of(back, 1);
  // The same door is reached from both rooms and through its number, so a loader that built one
  // door per mention would fail here.
  EXPECT_EQ(as_fixture<Door>(side_of(back, room::cell, Side::North)[0]), &cell_door);
  EXPECT_EQ(as_fixture<Door>(side_of(back, room::hallway, Side::South)[0]), &cell_door);
  // The rooms must be those of the restored world: a pointer into any other copy would lead the
  // hero out of the loaded game.
  EXPECT_EQ(cell_door.room_a, &back.world->room(room::cell));
  EXPECT_EQ(cell_door.room_b, &back.world->room(room::hallway));
  // One draught carried, four at the well: all one item, the one the Sanctuary puts back.
  Item* water = back.world->well_water;
  EXPECT_EQ(item_in(hero.inventory[Carry2]), water);
  for (const Entry& entry : side_of(back, room::sanctuary, Side::West))
    EXPECT_EQ(as_item(entry), water);
  // The hero is the fighter of its fights; the fight in progress is one of the records.
  for (const auto& [number, fight] : back.state.fights_dict) EXPECT_EQ(fight->fighters[1], &hero);
  // Here 1 is the number of the fight, the key of the map. In the file, fights_dict is a list of
  // pairs of number and id, so an index there is a position instead.
  EXPECT_EQ(back.state.active_fight, back.state.fights_dict.at(1));
  EXPECT_EQ(back.state.active_room, &back.world->room(room::nursery));
  // The world's direct pointers to doors and the mechanism are shortcuts to things that also stand
  // in rooms; if they pointed to copies, changes made through them would not show in the room.
  EXPECT_EQ(back.world->door_twelve, &door_of(back, 12));
  EXPECT_EQ(back.world->door_eight, &door_of(back, 8));
  EXPECT_EQ(as_fixture<Mechanism>(side_of(back, room::mechanum, Side::South)[0]),
            back.world->prisoners_mech);
}

// The number type keeps whole and real apart, and so must the file: 145.0 written as 145 would
// come back as a whole number. The texts are compared because 145.0 and 145 differ there even
// though their values are equal.
TEST_F(SaveRecordTest, WholeNumbersAndRealsKeepTheirKind) {
  game.hero().experience = Number::real(145.0);
  game.hero().hitpoints = 45;
  Session restored;
  adopt(restored, must_load(saved(game)));
  EXPECT_EQ(restored.game.hero().experience.to_string(), "145.0");
  EXPECT_EQ(restored.game.hero().hitpoints.to_string(), "45");
}

TEST_F(SaveRecordTest, TheFileIsPlainJsonWithTheRecordsEntries) {
  // Read with a plain JSON parse and not with the loader, so the format itself is pinned and not
  // merely what the loader accepts.
  const Json root = Json::parse(saved(game));
  EXPECT_EQ(root["format"], "cellbound-save");
  EXPECT_EQ(root["version"], 1);
  ASSERT_TRUE(root["objects"].is_array());
  std::vector<std::string> keys;
  // Keys are gathered in the order in which they are iterated and compared as a list, so a changed
  // order fails as well as a missing or added entry.
  for (const auto& [key, value] : root["record"].items()) keys.push_back(key);
  EXPECT_EQ(keys, record_entry_names());
  // The count is pinned separately: an entry removed from both the writer and the list of names
  // would pass the comparison above.
  EXPECT_EQ(keys.size(), 173u);
  // Compared as text, so that both the digits and the kind of number are fixed.
  EXPECT_EQ(root["record"]["hero_hp"].dump(), "37.5");
  EXPECT_EQ(root["record"]["active_part"], "East");
  EXPECT_EQ(root["record"]["door_one_locked"], "no");
}

// A name that the name prompt takes comes back byte for byte.
TEST(SavedNamesTest, EveryNameThePromptTakesSurvives) {
  // The fourth group of bytes pair, \xc2\xa0, is the no-break space, which lies just past the
  // control characters U+0080 to U+009F and is allowed. The quoted name looks like the file's own
  // form for a text in hexadecimal and must still come back as typed, not as the letter A. The
  // last one has exactly the greatest length.
  const std::vector<std::string> names = {"",
                                          "Ann",
                                          "  Zo\xc3\xab  ",
                                          "\xe6\x9d\x8e \xf0\x9f\x99\x82",
                                          "Ann\xc2\xa0Lee",
                                          "\"quoted\" \\ {\"hex\": \"41\"}",
                                          std::string(max_name_bytes, 'x')};
  for (const std::string& name : names) {
    SCOPED_TRACE(::testing::PrintToString(name));
    Session session;
    session.game.hero().name = name;
    Session restored;
    adopt(restored, must_load(saved(session.game)));
    EXPECT_EQ(restored.game.hero().name, name);
  }
}

// A name that the prompt refuses is never written, so no file the game writes holds one. (A
// name of control characters such as "\x01\x1b[31m\x7f" used to be written and read back.)
TEST(SavedNamesTest, ANameThePromptRefusesIsNotWritten) {
  // The length is passed for the name with a zero byte, as the string would otherwise end after
  // the a and be a good name. The last name is one byte over the limit that the test above still
  // accepts.
  const std::vector<std::string> names = {"\x01\x1b[31m\x7f",
                                          "\x1b]0;OWNED\x07\x1b[2J",
                                          std::string("a\0b", 3),
                                          "Ann\nLee",
                                          "Ann\xc2\x9b",
                                          "\xff\xfe\xc3",
                                          "\xed\xa0\x80",  // an encoded surrogate is no UTF-8
                                          std::string(max_name_bytes + 1, 'x')};
  for (const std::string& name : names) {
    // PrintToString escapes the control characters, so a failure does not send them raw to the
    // terminal.
    SCOPED_TRACE(::testing::PrintToString(name));
    Session session;
    session.game.hero().name = name;
    std::ostringstream out;
    EXPECT_THROW(write_save(session.game, out), SaveError);
    // The refusal has to come before the first byte is written, so that a failed save leaves no
    // half of a file behind.
    EXPECT_TRUE(out.str().empty());
  }
}

// The saved games of the fuzz corpus, written by earlier builds of the game, still load and save
// back; the one made to be refused still is.
TEST(SavedGamesOfEarlierBuildsTest, StillLoadAndSaveBack) {
  // The flag says whether the file is expected to load.
  const std::pair<const char*, bool> files[] = {{"new_game.sav", true},
                                                {"hallway.sav", true},
                                                {"mid_fight.sav", true},
                                                {"type_of_many_lines.sav", false}};
  for (const auto& [file, loads] : files) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(CELLBOUND_FUZZ_CORPUS) + "/saves/" + file, std::ios::binary);
    // Without this, a missing file could pass for a refused one in the row that expects a refusal.
    ASSERT_TRUE(in);
    auto result = read_save(in);
    ASSERT_EQ(std::holds_alternative<LoadedGame>(result), loads);
    if (!loads) continue;
    Session restored;
    // The loaded game is moved out of the variant, so result must not be used after this.
    adopt(restored, std::get<LoadedGame>(std::move(result)));
    const std::string again = saved(restored.game);
    Session twice;
    adopt(twice, must_load(again));
    // The file's own bytes are not compared, only the save made from it with the save of that
    // save: after one pass through the present writer, nothing may change any more.
    EXPECT_EQ(saved(twice.game), again);
  }
}

// The seeds of the loaded-game fuzz target start with a saved game that loads.
TEST(SavedGamesOfEarlierBuildsTest, TheLoadedGameSeedsLoad) {
  for (const char* file :
       {"hallway_onwards.seed", "mid_fight_fought.seed", "new_game_whole_way.seed"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(CELLBOUND_FUZZ_CORPUS) + "/loaded/" + file, std::ios::binary);
    ASSERT_TRUE(in);
    const std::string seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The saved game ends at the first zero byte, which JSON text cannot contain unescaped, and
    // the rest of the seed is left aside. With no zero byte, find gives npos and substr takes the
    // whole seed.
    must_load(seed.substr(0, seed.find('\0')));
  }
}

TEST(WellWaterTest, AGameWithNoWaterLeftGetsFreshWaterAtTheWell) {
  Session session;
  Game& game = session.game;
  // The game is a new one with no draught in the hero's pack, so emptying the well removes the
  // last reference to the water, and the save has nothing to name.
  side_of(game, room::sanctuary, Side::West).clear();  // every draught drunk
  const Json root = Json::parse(saved(game));
  EXPECT_TRUE(root["named"]["well_water"].is_null());

  Session restored;
  adopt(restored, must_load(root.dump()));
  Game& back = restored.game;
  Item* water = back.world->well_water;
  // Stops the test here, since the checks below follow the pointer.
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->name, "Well water");
  EXPECT_EQ(as<Potion>(water)->effect_value, Number(20));
  // Entering the Sanctuary fills the well. The match is exact: one draught, and the very item that
  // the world names as its water, not another of the same kind.
  room_event(back, back.world->room(room::sanctuary));
  EXPECT_THAT(side_of(back, room::sanctuary, Side::West), ::testing::ElementsAre(Entry(water)));
}

// ---------------------------------------------------------------------------------------------
// Files that must not load: each gives one line naming what is wrong.

std::function<std::string(const std::string&)> text(std::string bytes) {
  return [bytes](const std::string&) { return bytes; };
}

TEST_F(SaveRecordTest, FilesThatAreNotGoodSavedGamesAreRefusedWithAReason) {
  // Many values stand in the file twice, in an object and in the record, and several rows change
  // just one copy to see the disagreement caught. The row that is too large adds only spaces,
  // which JSON allows after the value, so size is its one fault. Ids in the expected texts, such
  // as 0 for the first room and 17 for the hero, follow the order in which the writer numbers
  // objects; changing that order means changing them too.
  const std::vector<CraftedFile> cases = {
      {"empty", text(""), "The file is empty."},
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); },
       "The file is not a saved game: parse error"},
      {"not JSON", text("Dear diary,\n"), "The file is not a saved game: parse error at line 1"},
      {"a list", text("[1, 2, 3]"), "the file: expected an object, found a list"},
      {"another format", edit([](Json& j) { j["format"] = "chess"; }),
       "'format': not a cellbound saved game"},
      {"unknown version", edit([](Json& j) { j["version"] = 2; }), "version 2 is unknown"},
      {"no record", edit([](Json& j) { j.erase("record"); }), "the file: 'record' is missing"},
      {"a missing entry", edit([](Json& j) { j["record"].erase("hero_hp"); }),
       "the record: entry 'hero_hp' is missing"},
      {"an entry of the wrong kind", edit([](Json& j) { j["record"]["hero_hp"] = "plenty"; }),
       "record entry 'hero_hp': expected a number, found a text"},
      {"a dangling id", edit([](Json& j) { j["record"]["hero"] = 99999; }),
       "record entry 'hero': no object has id 99999"},
      {"an id of the wrong kind", edit([](Json& j) { j["record"]["hero"] = j["record"]["r1"]; }),
       "record entry 'hero': object 0 is not a being"},
      {"a room under the wrong number",
       edit([](Json& j) { j["record"]["r2"] = j["record"]["r1"]; }),
       "record entry 'r2': names the room of code 1"},
      {"a million levels deep", text(std::string(1'000'000, '[') + std::string(1'000'000, ']')),
       "nested deeper than any saved game"},
      {"too large", [](const std::string& good) { return good + std::string(max_save_bytes, ' '); },
       "The file is larger than any saved game"},
      {"a number out of range", edit([](Json& j) {
         // This fits easily into 64 bits, so it is the game's own range that refuses it and not
         // the JSON parser.
         object_with_id(j, j["record"]["hero"])["strength"] = 1'000'000'000'000'000;
       }),
       "'strength': 1000000000000000 is out of range"},
      {"a number too large for any kind",
       [](const std::string& good) {
         // Changed in the text because no double can hold 1e999, so it could not be set through a
         // parsed value. The 15 is the length of "hero_hp": 37.5 with its quotes and space. If the
         // writer spaced or printed it otherwise, find would give npos and replace would throw.
         std::string bad = good;
         bad.replace(bad.find("\"hero_hp\": 37.5"), 15, "\"hero_hp\": 1e999");
         return bad;
       },
       "The file is not a saved game: "},
      {"a side list that disagrees with its room",
       edit([](Json& j) { j["record"]["r2_e_s"].erase(1); }),
       "record entry 'r2_e_s': does not agree with the South side of room 2"},
      {"a hero entry that disagrees", edit([](Json& j) { j["record"]["hero_hp"] = 1000; }),
       "record entry 'hero_hp': does not agree with the hero"},
      {"a door entry that disagrees", edit([](Json& j) { j["record"]["door_one_locked"] = "yes"; }),
       "record entry 'door_one_locked': does not agree with door 1"},
      {"a being entry that disagrees",
       edit([](Json& j) { j["record"]["statue_status"] = "alive"; }),
       "record entry 'statue_status': does not agree with Unknown Guard"},
      {"bad hexadecimal", edit([](Json& j) {
         // The doubled braces make an object with the single key hex, the form in which a text may
         // be given as hexadecimal digits.
         j["record"]["hero_name"] = {{"hex", "zz"}};
       }),
       "record entry 'hero_name': the text is not hexadecimal digits"},
      {"one fight under two numbers", edit([](Json& j) {
         // Adds a pair of the number 7 and the id of the first recorded fight, so one fight object
         // is reached under two numbers.
         j["record"]["fights_dict"].push_back({7, j["record"]["fights_dict"][0][1]});
       }),
       "the same fight under two numbers"},
      {"a fight in progress that is not recorded",
       edit([](Json& j) { j["record"]["fights_dict"].erase(1); }),
       "record entry 'active_fight': the fight in progress is not one of fights_dict"},
      {"a door between things that are not rooms", edit([](Json& j) {
         // The id of the hero does exist, so this gets past the check for dangling ids and fails
         // on the kind of object.
         Json& door = object_with_id(j, j["record"]["r1_e_n"][0]);
         door["room_a"] = j["record"]["hero"];
       }),
       "'room_a': object 17 is not a room"},
      {"an object without a field",
       edit([](Json& j) { object_with_id(j, j["record"]["hero"]).erase("hitpoints"); }),
       "object 17 (Creature): 'hitpoints' is missing"},
      {"a room without a side", edit([](Json& j) { object_with_id(j, 0)["events"].erase("West"); }),
       "object 0 (Area), 'events': 'West' is missing"},
      {"a being without a slot",
       edit([](Json& j) { object_with_id(j, j["record"]["hero"])["inventory"].erase("Finger"); }),
       "'inventory': 'Finger' is missing"},
      {"two objects with one id", edit([](Json& j) { j["objects"].push_back(j["objects"][3]); }),
       "object 3: a second object with this id"},
      {"an unknown type", edit([](Json& j) { j["objects"][5]["type"] = "Dragon"; }),
       "unknown type \"Dragon\""},
      {"a long type, shown short", edit([](Json& j) {
         // The type is cut at 40 characters in both places where the message shows it: the 18 of
         // "Dragon of the deep" and 22 of the 500 that follow.
         j["objects"][5]["type"] = "Dragon of the deep" + std::string(500, 'x');
       }),
       "object 5 (Dragon of the deepxxxxxxxxxxxxxxxxxxxxxx...): unknown type \"Dragon of "
       "the deepxxxxxxxxxxxxxxxxxxxxxx...\""},
      // Refused for its control characters before anything else is read of it.
      {"a type of many lines", edit([](Json& j) {
         j["objects"][5]["type"] = "Dragon\nof the\r\ndeep" + std::string(500, 'x');
       }),
       "object 5, 'type': the text holds a control character"},
      {"a text too long", edit([](Json& j) {
         // One byte past the limit, with nothing else wrong in the text.
         object_with_id(j, j["record"]["hero"])["description"] =
             std::string(max_text_bytes + 1, 'x');
       }),
       "is longer than a saved game holds"},
      {"a state the game does not know",
       edit([](Json& j) { object_with_id(j, j["record"]["hero"])["status"] = "asleep"; }),
       "'status': expected \"alive\" or \"dead\""},
      {"a door state spelt otherwise",
       edit([](Json& j) { object_with_id(j, j["record"]["r1_e_n"][0])["locked"] = "Yes"; }),
       "'locked': expected \"yes\" or \"no\""},
      {"a door state with a space",
       edit([](Json& j) { object_with_id(j, j["record"]["r1_e_n"][0])["breakable"] = "yes "; }),
       "'breakable': expected \"yes\" or \"no\""},
      {"an empty door state",
       edit([](Json& j) { object_with_id(j, j["record"]["r1_e_n"][0])["codelocked"] = ""; }),
       "'codelocked': expected \"yes\" or \"no\""},
      {"a container state of another kind",
       edit([](Json& j) { object_with_id(j, j["record"]["r4_e_n"][0])["locked"] = "no"; }),
       "'locked': expected \"locked\" or \"unlocked\""},
      {"a key state of another kind",
       edit([](Json& j) { object_with_id(j, j["record"]["r4_e_n"][0])["key_req"] = "unlocked"; }),
       "'key_req': expected \"yes\" or \"no\""},
      {"a real where a whole number belongs",
       edit([](Json& j) { object_with_id(j, j["record"]["hero"])["strength"] = 6.0; }),
       "'strength': expected a whole number, found a real"},
  };
  // Each row starts from this same good save, so what its function changes is the only fault in
  // the file.
  expect_refused(cases, saved(game));
}

// Every text the game shows from a file obeys the name prompt's rule; the refusal names where
// the text stands.
TEST_F(SaveRecordTest, TextsThatATerminalWouldActOnAreRefusedWithTheirPlaceNamed) {
  // The return type is spelt out because a lambda would otherwise return a copy, and the edits
  // made through it would be lost.
  const auto hero = [](Json& j) -> Json& { return object_with_id(j, j["record"]["hero"]); };
  const std::vector<CraftedFile> cases = {
      {"the hero's name with Esc", edit([&](Json& j) {
         // Both copies of the name are changed alike, so the refusal cannot be for their
         // disagreement. The next row changes the record's copy alone and shows that it is checked
         // in its own right.
         hero(j)["name"] = "\x1b]0;OWNED\x07\x1b[2J";
         j["record"]["hero_name"] = "\x1b]0;OWNED\x07\x1b[2J";
       }),
       "(Creature), 'name': the text holds a control character"},
      {"the record's copy of the name alone",
       edit([](Json& j) { j["record"]["hero_name"] = "Ann\x1b[31m"; }),
       "record entry 'hero_name': the text holds a control character"},
      {"a room's name with a C1 control", edit([](Json& j) {
         // The literal is split because a hexadecimal escape takes in every hex digit that
         // follows: in one piece, the 2 would be read as part of \x9b.
         object_with_id(j, j["record"]["r1"])["name"] =
             "Cell\xc2\x9b"
             "2J";
       }),
       "object 0 (Area), 'name': the text holds a control character"},
      {"an item's description with Delete", edit([](Json& j) {
         // Delete, 0x7f, lies outside the range below 0x20 and needs its own test in the rule.
         object_with_id(j, j["record"]["carry1"])["description"] = "A stone.\x7f";
       }),
       "'description': the text holds a control character"},
      {"a name in hexadecimal that is no UTF-8", edit([&](Json& j) {
         // The digits decode to Ann and the byte ff, which never occurs in UTF-8, so the check
         // must run on the decoded bytes and not on the digits.
         hero(j)["name"] = {{"hex", "416e6eff"}};
       }),
       "(Creature), 'name': the text is not UTF-8"},
      {"a text in hexadecimal that is Esc", edit([](Json& j) {
         // These digits decode to Esc and [2J, which shows that hexadecimal is no way round the
         // rule for control characters. Index 0 is item 1 in the message.
         j["record"]["spent_shrines"][0] = {{"hex", "1b5b324a"}};
       }),
       "record entry 'spent_shrines', item 1: the text holds a control character"},
      {"a line break in a name", edit([&](Json& j) { hero(j)["race"] = "Hu\nman"; }),
       "(Creature), 'race': the text holds a control character"},
      {"a tab in a room's text",
       edit([](Json& j) { object_with_id(j, j["record"]["r1"])["text"] = "Dark.\n\tCold."; }),
       "object 0 (Area), 'text': the text holds a control character other than a line break"},
      {"a name longer than the prompt takes",
       edit([&](Json& j) { hero(j)["name"] = std::string(max_name_bytes + 1, 'x'); }),
       "(Creature), 'name': a name of 257 bytes is longer than a name may be (256)"},
      {"a fight's winner with Esc", edit([](Json& j) {
         // In each pair of fights_dict, [0] is the fight's number and [1] the id of its object,
         // and the winner is a field of that object.
         object_with_id(j, j["record"]["fights_dict"][0][1])["winner"] = "Ann\x1b[2J";
       }),
       "'winner': the text holds a control character"},
      {"a field of another type", edit([&](Json& j) { hero(j)["door_hp"] = 5; }),
       "(Creature): a Creature has no field 'door_hp'"},
  };
  expect_refused(cases, saved(game));
}

// Line breaks where the game's own texts have them load as they stand.
TEST_F(SaveRecordTest, LineBreaksLoadWhereTheGamesOwnTextsHaveThem) {
  Json root = Json::parse(saved(game));
  // The counterpart of the row with a tab: a room's text may hold line breaks, doubled or at its
  // end, while a name may hold none.
  object_with_id(root, root["record"]["r1"])["text"] = "One.\n\nTwo.\n";
  Session restored;
  adopt(restored, must_load(root.dump()));
  EXPECT_EQ(restored.game.world->room(1).text, "One.\n\nTwo.\n");
}

}  // namespace
}  // namespace cellbound::testing
