// Crafted saved games, one for each rule: a world no game could reach, or one that could not be
// saved again as it plays on, is refused with its reason; a world at the edges of what a game
// may hold loads, plays on without a fault and saves back.
#include "saves/checks/save_checks.hpp"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/creature.hpp"
#include "saves/save_limits.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"
#include "support/world_checks.hpp"

namespace cellbound::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = SaveJson;

Json& hero(Json& j) { return hero_of(j); }
// An entry of fights_dict is a pair of the fight's number and the id of its object. The index is
// the position in that list: 0 is the won fight against the statue, 1 the fight in progress
// against Elfride.
Json& fight(Json& j, std::size_t index) {
  return object_with_id(j, j["record"]["fights_dict"][index][1]);
}
// The ring the hero wears, returned by reference so that the cases change the file itself.
Json& ring(Json& j) { return object_named(j, "Ring of Strength of the Temple"); }

// Each file is made from the game under way of make_mid_game.
struct SaveChecksTest : ::testing::Test {
  // As GoogleTest makes a fixture for each test, the game under way is played and saved anew for
  // both tests below.
  SaveChecksTest() {
    make_mid_game(session.game);
    good = saved(session.game);
  }
  Session session;
  std::string good;
};

// The reasons are parts of the messages, enough to tell which rule refused the file. A case that
// was refused by another rule than its own would therefore fail.
TEST_F(SaveChecksTest, AWorldNoGameCouldReachIsRefusedWithItsReason) {
  const std::vector<CraftedFile> cases = {
      // Sums that would overflow once added up.
      {"a ring of 1,400 strength and 1,400 hitpoint effects of a million each", edit([](Json& j) {
         // Two effects repeated 1,400 times make 2,800 entries. The bound on any list, 1024, stops
         // them before the effects are counted or added up.
         ring(j)["effect"] = effects({{"incr_strength", 1'000'000}, {"incr_hp", 1'000'000}}, 1'400);
       }),
       "'effect': a list of more than 1024 entries"},
      {"more effects than an item has", edit([](Json& j) {
         // One more than the 64 an item holds, yet far below the 1024 of a list, so this reaches
         // the rule about the item.
         ring(j)["effect"] = effects({{"incr_strength", 1}}, 65);
       }),
       "'effect': 65 effects, more than an item holds (64)"},
      {"strength effects adding up past a million", edit([](Json& j) {
         // Each effect alone is within the bound, but 600,000 + 400,001 is one past the million.
         // The sum is what must be checked.
         ring(j)["effect"] = effects({{"incr_strength", 600'000}, {"incr_strength", 400'001}});
       }),
       "its \"incr_strength\" effects add up to 1000001, more than an item holds (1000000)"},
      {"lifesteal adding up past a hundred", edit([](Json& j) {
         // The same for an amount with a fraction: 60 + 40.5 is half a point past the hundred.
         ring(j)["effect"] = effects({{"incr_lifesteal", 60}, {"incr_lifesteal", 40.5}});
       }),
       "its \"incr_lifesteal\" effects add up to 100.5, more than an item holds (100)"},
      {"armor past a thousand",
       edit([](Json& j) { object_named(j, "Knights breastplate")["armor_value"] = 1001; }),
       "'armor_value': 1001 is out of range (-1000 to 1000)"},
      {"a notebook of 65 pages", edit([](Json& j) {
         Json& pages = object_named(j, "Wilhelms notebook")["content"];
         // The notebook has five pages already, so numbering goes on from 6 and ends at 65, one
         // more page than fits.
         for (int page = 6; page <= 65; ++page) pages.push_back(Json::array({page, "More."}));
       }),
       "'content': 65 pages, more than a readable holds (64)"},
      // The hero and the fights.
      {"the hero at a side", edit([](Json& j) { add_at_side(j, 1, "West", j["record"]["hero"]); }),
       "the world: the hero stands at the West side of room 1"},
      {"a fight of the hero against itself", edit([](Json& j) {
         Json& won = fight(j, 0);
         // The enemy stands first among the fighters and the hero second. The hero is written into
         // the enemy's place, so both fighters are the same being.
         won["fighters"][0] = j["record"]["hero"];
         won["fighter_two"] = j["record"]["hero"];
       }),
       "a fight of a being against itself"},
      {"a fight of another being than the hero", edit([](Json& j) {
         Json& won = fight(j, 0);
         // Only the order changes: both fighters are still the right beings, but the hero no
         // longer stands second.
         std::swap(won["fighters"][0], won["fighters"][1]);
       }),
       "record entry 'fights_dict', item 1: the fight's second fighter is not the hero"},
      {"a fight away from its enemy's room",
       edit([](Json& j) { fight(j, 0)["room"] = j["record"]["r1"]; }),
       "Unknown Guard, the enemy in fight number 0, is not in the room of the fight"},
      {"a fight in progress already over", edit([](Json& j) { fight(j, 1)["winner"] = "Elfride"; }),
       "record entry 'active_fight': the fight in progress is over"},
      {"a fight in progress against the dead", edit([](Json& j) {
         // Elfride dies in her object and in the record, so that the two agree, while the fight
         // against her is still in progress.
         object_named(j, "Elfride")["status"] = "dead";
         j["record"]["elfride_status"] = "dead";
       }),
       "Elfride, the enemy in the fight in progress, is dead"},
      {"a fight that no record holds", edit([](Json& j) {
         // The copy gets an id of its own but no entry in fights_dict, so no record leads to it.
         Json copy = fight(j, 0);
         copy["id"] = 999;
         j["objects"].push_back(copy);
       }),
       "fight 0 is in no record"},
      {"a fight under a number the counter has not reached",
       edit([](Json& j) { j["record"]["fights_dict"][1][0] = 7; }),
       "fight number 7 is above the fight counter (1)"},
      {"a dead hero", edit([](Json& j) { set_hero(j, "status", "hero_status", "dead"); }),
       "record entry 'hero': the hero is dead"},
      {"a hero without hitpoints", edit([](Json& j) { set_hero(j, "hitpoints", "hero_hp", 0); }),
       "record entry 'hero': the hero has no hitpoints left"},
      // Numbers that play raises must stay within what a saved game holds.
      {"experience below zero",
       edit([](Json& j) { object_named(j, "Wilhelm")["experience"] = -1; }),
       "Wilhelm's experience is below zero"},
      {"experience with no room for the fights to come",
       edit([](Json& j) { set_hero(j, "experience", "hero_xp", max_experience - 1000); }),
       "the hero could win more experience than a saved game holds"},
      {"strength with no room for the levels to come",
       edit([](Json& j) { set_hero(j, "strength", "hero_str", max_amount - 34); }),
       "'strength': the hero's attributes stand 999961 points above where they start"},
      // Values past what play gives, which once loaded and played on.
      {"the largest effects an item holds, worn by the strongest hero", edit([](Json& j) {
         // The two strength effects add up to exactly the million an item holds, and lifesteal
         // stands at its hundred. The bounds of an item are kept, so it takes the values of the
         // world to refuse this file.
         ring(j)["effect"] = effects({{"incr_strength", 500'000},
                                      {"incr_strength", 500'000},
                                      {"incr_hp", 100},
                                      {"incr_lifesteal", 100},
                                      {"incr_initiative", 100},
                                      {"incr_xp", 100},
                                      {"incr_crit_chance", 1'000'000}});
         // The hero's numbers are far past what play gives, too. The reason expected is the
         // Slicer's damage, so that is the one reported when several are wrong.
         set_hero(j, "strength", "hero_str", 1'000'000);
         set_hero(j, "agility", "hero_agi", 1'000'000);
         set_hero(j, "hitpoints", "hero_hp", 1'000'000'000);
         set_hero(j, "experience", "hero_xp", 1'000'000'000);
         object_named(j, "Slicer")["damage"] = 1'000'000;
       }),
       "'damage': 1000000 is a value that no Weapon of the world has"},
      {"well water of a million hitpoints", edit([](Json& j) {
         object_with_id(j, j["named"]["well_water"])["effect_value"] = 1'000'000;
       }),
       "'effect_value': 1000000 is a value that no Potion of the world has"},
      // Items and slots.
      {"an item in two places",
       edit([](Json& j) { add_at_side(j, 1, "West", j["record"]["carry1"]); }),
       "\"Stone\" stands in two places: "},
      {"a ring worn on the feet", edit([](Json& j) {
         // The id is copied before the slots change, since the record entry it is read from
         // becomes "Empty" below.
         const Json ring_id = j["record"]["finger"];
         hero(j)["inventory"]["Finger"] = "Empty";
         hero(j)["inventory"]["Feet"] = ring_id;
         // The record has its own entries for the hero's slots, and they must move along with the
         // inventory.
         j["record"]["finger"] = "Empty";
         j["record"]["feet"] = ring_id;
       }),
       "wears \"Ring of Strength of the Temple\" in \"Feet\", where equipping never puts it"},
      {"a marker without its two-handed weapon", edit([](Json& j) {
         // A name in parentheses marks a slot as taken by a two-handed weapon held elsewhere. Here
         // no such weapon is held, so the marker stands for nothing.
         hero(j)["inventory"]["Neck"] = "(Slicer)";
         j["record"]["neck"] = "(Slicer)";
       }),
       "holds the marker \"(Slicer)\" in \"Neck\" without a two-handed weapon"},
      {"well water that is no potion",
       edit([](Json& j) { j["named"]["well_water"] = j["record"]["carry1"]; }),
       "named, 'well_water': the well water is no potion"},
      // Texts that play lengthens.
      {"a description with no room for the note of who dropped it", edit([](Json& j) {
         // The note takes 15 bytes besides the name in it, so the 20 bytes left are enough only
         // for a name of five. A note about Wilhelm needs 22.
         object_named(j, "Knights helmet")["description"] = std::string(max_text_bytes - 20, 'd');
       }),
       "\"Knights helmet\" leaves no room for the note of who dropped it"},
      {"a name with no room for a blessing's suffix", edit([](Json& j) {
         // Ten bytes are left, while a suffix such as " of the Desmodus" takes 16.
         object_named(j, "Leather boots")["name"] = std::string(max_text_bytes - 10, 'b');
       }),
       "leaves no room for its name to grow with a blessing"},
      // What loads must save back: this file loaded before, and its written layout passed the
      // size of a saved game.
      {"a file just below the size bound that would be larger written",
       [](const std::string& good) {
         // Murals whose descriptions fill the file to a few kilobytes below the bound.
         const int murals = static_cast<int>(max_objects) - 200;
         // The file is first made with empty descriptions, to learn how much the murals take
         // without them.
         const std::size_t short_file = with_decorations(good, murals, 0).size();
         // The room left, less a kilobyte, is shared out evenly. The division rounds down, so the
         // file can come out smaller than planned but not larger.
         const std::size_t description = (max_save_bytes - 1024 - short_file) / murals;
         std::string file = with_decorations(good, murals, description);
         // These two guard the case itself. The file must be close to the bound, so that its
         // written layout passes it, and not above it, or it would be refused for its own size.
         EXPECT_GT(file.size(), max_save_bytes - 8 * 1024);
         EXPECT_LE(file.size(), max_save_bytes);
         return file;
       },
       "as it plays on: more than a saved game holds"},
      // Lists that play lengthens.
      {"a side with no room for the items that may be put down there", edit([](Json& j) {
         // A thousand entries are still a list that a file may hold. What is missing is room for
         // the items that could be put down beside them.
         for (int n = 0; n < 1000; ++n) add_at_side(j, 1, "West", "Scratches on the wall.");
       }),
       "the world: the West side of room 1 leaves no room for the "},
      {"fight records with no room for the fights to come", edit([](Json& j) {
         const int most = static_cast<int>(max_list_entries);
         // Fights 0 and 1 are there already, so numbers 2 up to one below the bound fill the list
         // to exactly its most entries. With 1024 that adds 1022 copies.
         for (int number = 2; number < most; ++number) {
           Json copy = fight(j, 0);
           // Each copy needs its own id, which is then entered in fights_dict so that no fight is
           // left without a record.
           copy["id"] = 30'000 + number;
           j["objects"].push_back(copy);
           j["record"]["fights_dict"].push_back(Json::array({number, 30'000 + number}));
         }
         // No fight may have a number above the counter, so the counter is raised past the last
         // one added.
         j["record"]["fights_count"] = most;
       }),
       "the fight records leave no room for the fights still to come"},
      {"spent shrines with no room for the shrine left", edit([](Json& j) {
         // The list ends up exactly full, which the bound on lists still allows. The shrine not
         // yet spent could no longer be added.
         while (j["record"]["spent_shrines"].size() < max_list_entries) {
           j["record"]["spent_shrines"].push_back("Forgotten shrine");
         }
       }),
       "the spent shrines leave no room for the shrines still to come"},
      {"as many objects as a file holds, with no room for the fights to come",
       [](const std::string& good) {
         // The objects already in the game are counted, so that the murals added bring the total
         // to exactly the most a file may hold. One fight more would be one object too many.
         const std::size_t objects = Json::parse(good)["objects"].size();
         return with_decorations(good, static_cast<int>(max_objects) - static_cast<int>(objects),
                                 10);
       },
       "objects leave no room for the fights still to come"},
  };
  expect_refused(cases, good);
}

// The other side of the rules above: large or unusual worlds that must not be refused. Each has to
// load, take further play and be saved again.
TEST_F(SaveChecksTest, AWorldAtTheEdgesOfWhatAGameHoldsLoadsPlaysOnAndSavesBack) {
  const std::vector<CraftedFile> cases = {
      {"the longest name a hero may have",
       edit([](Json& j) { set_hero(j, "name", "hero_name", std::string(max_name_bytes, 'n')); }),
       ""},
      {"a fight in progress while the hero is in another room",
       edit([](Json& j) { j["record"]["active_room"] = j["record"]["r1"]; }), ""},
      {"a world of nine hundred more keys, all of which may be put down at one side",
       [](const std::string& good) { return with_spare_keys(good, 900, 400); }, ""},
      {"a world of three thousand more murals",
       [](const std::string& good) { return with_decorations(good, 3000, 400); }, ""},
  };
  for (const CraftedFile& crafted : cases) {
    SCOPED_TRACE(crafted.name);
    // The edges lie in what the game may become, so loading alone would not be enough to show that
    // they hold.
    expect_plays_on(crafted.make(good));
  }
}

}  // namespace
}  // namespace cellbound::testing
