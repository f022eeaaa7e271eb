// Crafted saved games for the numbers that play can produce: a value past the edge of its
// domain is refused with the object and field that hold it; a value at the edge loads, plays on
// and saves back.
#include "content/play_domains.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "saves/save_limits.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"

namespace cellbound::testing {
namespace {

using Json = SaveJson;

// Puts an item into a being's slot, in its object (and the record's copy, for the hero).
void put_in_slot(Json& being, std::string_view slot, const Json& item) {
  // The item is the id of an object in the file, not the object itself, so one id can be put into
  // several slots. Whatever the slot held before is replaced.
  being["inventory"][std::string(slot)] = item;
}

// Each file is made from the game under way of make_mid_game: the hero at 112.5 experience
// (level 2) with strength 6, the statue beaten, a fight against Elfride (60 at most) in progress.
struct PlayDomainsTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so a test starts from its own session and its
  // own saved text.
  PlayDomainsTest() {
    make_mid_game(session.game);
    // The game is kept as the text of its save. Each case crafts its file from this text, so one
    // case's edit never shows in another's.
    good = saved(session.game);
  }
  Session session;
  // The unedited save, from which the files of the first two tests are crafted.
  std::string good;
};

// Each case changes the game in as few places as it can, so that the number under test is what
// gets refused. Where a number also stands in the record, the edit changes both places, or the two
// would disagree.
TEST_F(PlayDomainsTest, ANumberPlayNeverGivesIsRefusedNamingItsPlace) {
  // A case is a label, a maker of the file and the expected reason. The reason is a part of the
  // message, as "(0 to " shows by stopping midway. Attributes are counted together: with strength
  // 6 and agility 10, each starting at 5, the hero stands 1 + 5 = 6 points above the start, and
  // the one level gained by 112.5 experience gives 5.
  const std::vector<CraftedFile> cases = {
      // The hero's attributes and experience.
      {"the hero's intelligence below where it starts",
       edit([](Json& j) { set_hero(j, "intelligence", "hero_int", 4); }),
       "'intelligence': the hero's intelligence is 4, below where it starts (5)"},
      {"one attribute point more than level 2 gives",
       edit([](Json& j) { set_hero(j, "agility", "hero_agi", 10); }),
       "'agility': the hero's attributes stand 6 points above where they start, where "
       "experience 112.5 gives 5"},
      {"points without the experience for a level", edit([](Json& j) {
         // The hero's strength is left at 6, one point above its start, while 99.5 experience is
         // short of the first level and so gives no points.
         set_hero(j, "experience", "hero_xp", 99.5);
         // The experience before the last fight may not be above the experience. At 0 it stays
         // below the lowered 99.5, which leaves the unearned point as the thing to refuse.
         hero_of(j)["exp_before_fight"] = 0;
       }),
       "'strength': the hero's attributes stand 1 points above where they start, where "
       "experience 99.5 gives 0"},
      {"experience below the start",
       edit([](Json& j) { set_hero(j, "experience", "hero_xp", -0.5); }),
       "\\'s experience is below zero"},
      {"more experience than beating the statue can give",
       edit([](Json& j) { set_hero(j, "experience", "hero_xp", statue_gain().as_double() + 0.5); }),
       "is outside what beating the dead beings gives (0 to "},
      {"experience before the last fight above the experience",
       edit([](Json& j) { hero_of(j)["exp_before_fight"] = 113; }),
       "'exp_before_fight': 113 is outside what play gives (0 to the experience 112.5)"},
      {"a heavier hero", edit([](Json& j) { hero_of(j)["weight"] = 91; }),
       "'weight': 91 is a value play never gives it"},
      // The other beings are as the world made them.
      {"a stronger Wilhelm", edit([](Json& j) { object_named(j, "Wilhelm")["strength"] = 8; }),
       "'strength': 8 is a value play never gives it"},
      {"a slave with another slave's agility",
       edit([](Json& j) { object_named(j, "Unnamed slave")["agility"] = 11; }),
       "'agility': 11 is a value play never gives it"},
      {"Wilhelm with experience he never won",
       edit([](Json& j) { object_named(j, "Wilhelm")["experience"] = 150.5; }),
       "'experience': 150.5 is a value play never gives it"},
      {"a being the world does not have", edit([](Json& j) {
         // A copy of Wilhelm brings numbers the world really has, so only the name is foreign.
         Json stranger = object_named(j, "Wilhelm");
         // The copy needs an id of its own, or two objects would share Wilhelm's.
         stranger["id"] = 9001;
         stranger["name"] = "Wilma";
         // The copied slots still name Wilhelm's items. Left as they are, those items would stand
         // in two places, which is refused for a reason of its own.
         for (auto& [slot, content] : stranger["inventory"].items()) content = "Empty";
         j["objects"].push_back(stranger);
         // The stranger is put at a side of a room so that it stands somewhere in the world.
         add_at_side(j, 1, "West", 9001);
       }),
       "'name': no being of the world is named \"Wilma\""},
      {"the dead prisoner alive", edit([](Json& j) {
         // The status is changed in the being's object and in the record alike, so that the two
         // agree and the rule about the prisoner is the one that answers.
         object_named(j, "Unknown prisoner")["status"] = "alive";
         j["record"]["dead_prisoner_status"] = "alive";
       }),
       "'status': Unknown prisoner lies dead from the start and never lives again"},
      // Hitpoints.
      {"a living Wilhelm without hitpoints",
       edit([](Json& j) { set_hitpoints(j, "Wilhelm", "wilhelm_hp", 0); }),
       "'hitpoints': the living Wilhelm has 0 hitpoints"},
      {"Wilhelm above his full hitpoints",
       edit([](Json& j) { set_hitpoints(j, "Wilhelm", "wilhelm_hp", 56); }),
       "'hitpoints': Wilhelm has 56 hitpoints, above its 55, and steals no life"},
      {"Elfride above her maximum in the fight",
       edit([](Json& j) { set_hitpoints(j, "Elfride", "elfride_hp", 60.5); }),
       "'hitpoints': Elfride has 60.5 hitpoints, above its 60, and steals no life"},
      {"a living Elfride without hitpoints, out of the fight", edit([](Json& j) {
         // With the fight ended, this shows that a living being needs hitpoints outside a fight as
         // well.
         j["record"]["active_fight"] = false;
         set_hitpoints(j, "Elfride", "elfride_hp", 0);
       }),
       "'hitpoints': the living Elfride has 0 hitpoints"},
      {"a dead statue with hitpoints left",
       edit([](Json& j) { set_hitpoints(j, "Unknown Guard", "statue_hp", 0.5); }),
       "'hitpoints': the dead Unknown Guard has 0.5 hitpoints, where a fight leaves 0 or less"},
      // Items: their numbers are the world's, their effects the world's and the shrines'.
      {"a sharper slicer", edit([](Json& j) { object_named(j, "Slicer")["damage"] = 16; }),
       "'damage': 16 is a value that no Weapon of the world has"},
      {"a breastplate of negative armor",
       edit([](Json& j) { object_named(j, "Knights breastplate")["armor_value"] = -1; }),
       "'armor_value': -1 is a value that no Armor of the world has"},
      {"a stone of 2.0 kg, where the world's weighs 2",
       edit([](Json& j) { object_named(j, "Stone")["weight"] = 2.0; }),
       "'weight': 2.0 is a value that no Weapon of the world has"},
      {"a key of level 0", edit([](Json& j) { object_named(j, "Gate key")["level"] = 0; }),
       "'level': 0 is a value that no Key of the world has"},
      {"a poisoned cheese",
       edit([](Json& j) { object_named(j, "Old cheese")["effect"] = "lose_hitpoints"; }),
       "'effect': \"lose_hitpoints\" is a value that no Potion of the world has"},
      {"a draught of one hitpoint more",
       edit([](Json& j) { object_named(j, "Well water")["effect_value"] = 21; }),
       "'effect_value': 21 is a value that no Potion of the world has"},
      {"a ring with its effect twice", edit([](Json& j) {
         // The second argument repeats the list: one effect taken twice makes the 2 effects that
         // the reason counts. The effect itself is left at a strength bonus of 2, so the count is
         // what is refused.
         object_named(j, "Ring of Strength of the Temple")["effect"] =
             effects({{"incr_strength", 2}}, 2);
       }),
       "'effect': 2 effects, where an item of the world has at most 1"},
      {"a ring that steals life as the longsword does", edit([](Json& j) {
         // The effect and its amount exist in the world, but on a weapon. Effects are matched
         // together with the type of the item, so a Ring may not carry it.
         object_named(j, "Ring of Strength of the Temple")["effect"] =
             effects({{"incr_lifesteal", 0.1}});
       }),
       "'effect', item 1: incr_lifesteal 0.1 is an effect that neither the world nor a shrine "
       "gives a Ring"},
      {"a blessing between the grades", edit([](Json& j) {
         // The kind of effect is one a blessing can give, but not in this amount. The same weapon
         // with 20 loads in the test below.
         object_named(j, "Slicer")["effect"] = effects({{"incr_crit_chance", 5}});
       }),
       "'effect', item 1: incr_crit_chance 5 is an effect that neither the world nor a shrine "
       "gives a Weapon"},
      {"a shield, of which the world has none", edit([](Json& j) {
         // The object is complete and its numbers are ordinary. As the world has no Shield to
         // compare with, the level is already a value that none has.
         j["objects"].push_back({{"id", 9000},
                                 {"type", "Shield"},
                                 {"kind", "a shield"},
                                 {"level", 1},
                                 {"name", "Buckler"},
                                 {"weight", 2},
                                 {"durability", 40},
                                 {"description", "A small round shield."},
                                 {"block_value", 5},
                                 {"block_chance", 10},
                                 {"hold", "One-handed"},
                                 {"effect", Json::array()},
                                 {"effect_text", "No additional effects"}});
         // As with the stranger above, the shield is given a place in the world, so that it is not
         // refused for standing nowhere.
         add_at_side(j, 1, "West", 9000);
       }),
       "'level': 1 is a value that no Shield of the world has"},
      // The notes of who dropped an item count once for every slot it stands in.
      {"well water twice in a living guard's slots, one note short of the text bound",
       edit([](Json& j) {
         // This is the id of the well water, used both to find its object and to fill the slots.
         const Json water = j["named"]["well_water"];
         // The note is 22 bytes long, so of the 16384 bytes a text may have, 16362 are filled. One
         // note would just fit; two would need 16406.
         object_with_id(j, water)["description"] =
             std::string(max_text_bytes - std::string(" (dropped by Wilhelm).").size(), 'w');
         // The same water goes into two slots, and each slot adds a note when the guard drops what
         // it carries. Water may stand in two slots, as the matching case in the next test shows,
         // so only the room in its text is at stake.
         Json& wilhelm = object_named(j, "Wilhelm");
         put_in_slot(wilhelm, "Carry 1", water);
         put_in_slot(wilhelm, "Carry 2", water);
       }),
       "the world: \"Well water\" leaves no room for the note of who dropped it"},
  };
  expect_refused(cases, good);
}

// These are the neighbours of the refused cases: the last value that play can reach instead of the
// first one past it. Together the two tests hold each bound from both sides, so a check made too
// strict fails here.
TEST_F(PlayDomainsTest, ANumberAtTheEdgeOfItsDomainLoadsPlaysOnAndSavesBack) {
  const std::vector<CraftedFile> cases = {
      {"all five points of level 2 given to strength", edit([](Json& j) {
         // Strength 6 is one point above the start and intelligence 9 is four, which makes the
         // five points that one level gives.
         set_hero(j, "strength", "hero_str", 6);
         set_hero(j, "intelligence", "hero_int", 9);
       }),
       ""},
      {"the most experience beating the statue gives, with every point of its two levels",
       edit([](Json& j) {
         // This is the exact bound. Half a point more is refused in the test above.
         set_hero(j, "experience", "hero_xp", statue_gain().as_double());
         // The points are 7 + 2 + 1 = 10, two levels of five. How they are divided among the
         // attributes does not matter, only their sum.
         set_hero(j, "strength", "hero_str", 5 + 7);
         set_hero(j, "agility", "hero_agi", 5 + 2);
         set_hero(j, "intelligence", "hero_int", 5 + 1);
       }),
       ""},
      {"the most experience the world gives, with every point of seven levels", edit([](Json& j) {
         // To have won all the experience there is, the hero must have beaten every being, so each
         // living one is killed in the file.
         for (Json& object : j["objects"]) {
           // Items and rooms are no creatures, the dead are left as they are, and the hero must
           // stay alive, since a dead hero is refused.
           if (object["type"] != "Creature" || object["status"] == "dead" ||
               object["id"] == j["record"]["hero"]) {
             continue;
           }
           object["status"] = "dead";
           // A dead being may have no hitpoints left, so 0 or less is needed here.
           object["hitpoints"] = -1;
           for (auto& [slot, content] : object["inventory"].items()) content = "Empty";
         }
         // The record keeps its own status and hitpoints for these six beings, under names made
         // from these prefixes. They are brought in line with the objects changed above.
         for (const char* being :
              {"wilhelm", "elfride", "siegfried", "unnamed1", "unnamed2", "unnamed3"}) {
           j["record"][std::string(being) + "_status"] = "dead";
           j["record"][std::string(being) + "_hp"] = -1;
         }
         // Elfride is now dead, and a fight in progress against a dead enemy is refused, so the
         // fight has to end as well.
         j["record"]["active_fight"] = false;
         // The bound is asked of the play domains instead of written down here, so the case
         // follows the world when its beings change.
         const Number most = play_domains().most_experience;
         set_hero(j, "experience", "hero_xp", most.as_double());
         // The points are 20 + 10 + 5 = 35, seven levels of five.
         set_hero(j, "strength", "hero_str", 5 + 20);
         set_hero(j, "agility", "hero_agi", 5 + 10);
         set_hero(j, "intelligence", "hero_int", 5 + 5);
       }),
       ""},
      {"the hero with hitpoints far above the maximum, as lifesteal leaves them",
       edit([](Json& j) { set_hero(j, "hitpoints", "hero_hp", 1'000'000.5); }), ""},
      {"Wilhelm hurt in a fight the hero left for another",
       edit([](Json& j) { set_hitpoints(j, "Wilhelm", "wilhelm_hp", 0.5); }), ""},
      {"Elfride a tenth of a point from death",
       edit([](Json& j) { set_hitpoints(j, "Elfride", "elfride_hp", 0.1); }), ""},
      {"Elfride at her maximum in the fight",
       edit([](Json& j) { set_hitpoints(j, "Elfride", "elfride_hp", 60); }), ""},
      {"Elfride in a blessed breastplate, above her maximum by her lifesteal", edit([](Json& j) {
         // Elfride's slot holds only an id, which leads to the breastplate's own object.
         Json& breastplate = object_with_id(j, object_named(j, "Elfride")["inventory"]["Torso"]);
         // With lifesteal on what she wears, Elfride may rise above her 60 hitpoints. Without it,
         // 60.5 is refused in the test above.
         breastplate["effect"] = effects({{"incr_lifesteal", 0.15}});
         breastplate["name"] = "Knights breastplate of the Desmodus";
         // The blessing is paid for: the shrine it came from is noted as spent.
         j["record"]["spent_shrines"].push_back("elfrides_shrine");
         set_hitpoints(j, "Elfride", "elfride_hp", 75.5);
       }),
       ""},
      {"the slicer with the superior blessing", edit([](Json& j) {
         // The text of the effect is changed along with the effect, so that the item describes
         // what it does.
         Json& slicer = object_named(j, "Slicer");
         slicer["effect"] = effects({{"incr_crit_chance", 20}});
         slicer["effect_text"] = "20 % increased crit chance (blessed)";
       }),
       ""},
      {"well water in two slots of a living guard with room for both notes", edit([](Json& j) {
         const Json water = j["named"]["well_water"];
         // Two notes of 22 bytes leave 16384 - 44 = 16340 bytes for the description, so after both
         // the text is exactly as long as a text may be.
         object_with_id(j, water)["description"] =
             std::string(max_text_bytes - 2 * std::string(" (dropped by Wilhelm).").size(), 'w');
         Json& wilhelm = object_named(j, "Wilhelm");
         put_in_slot(wilhelm, "Carry 1", water);
         put_in_slot(wilhelm, "Carry 2", water);
       }),
       ""},
  };
  for (const CraftedFile& crafted : cases) {
    // The name of the case is added to any failure inside the helper, which would otherwise not
    // tell which file it was.
    SCOPED_TRACE(crafted.name);
    expect_plays_on(crafted.make(good));
  }
}

// The saved games that once loaded and led to saves the game refused, each made from the
// seed-1 game of the whole-game tests: each is now refused at load.
TEST(PlayDomainsSeedOneTest, TheGamesThatLedToUnloadableSavesAreRefusedAtLoad) {
  // Two steps up from this source file's folder is the tests folder. The path comes from the
  // compiler, so the source tree must still be where it was built for the save to be found.
  const std::filesystem::path tests = std::filesystem::path(__FILE__).parent_path() / ".." / "..";
  std::ifstream in(tests / "whole_game" / "save_and_load_seed1.sav");
  // Without the file there is nothing to craft from, so the test stops here instead of failing
  // once for each case.
  ASSERT_TRUE(in);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string good = bytes.str();
  // The unedited save must load first. If it did not, a refusal below would say nothing about the
  // edit.
  must_load(good);
  const std::vector<CraftedFile> cases = {
      {"the hero's strength at -10",
       edit([](Json& j) { set_hero(j, "strength", "hero_str", -10); }),
       "'strength': the hero's strength is -10, below where it starts (5)"},
      {"the worn ring's effect at incr_hp -1", edit([](Json& j) {
         // The record's finger entry holds the id of the ring the hero wears, so the ring is found
         // whatever its name is.
         object_with_id(j, j["record"]["finger"])["effect"] = effects({{"incr_hp", -1}});
       }),
       "'effect', item 1: incr_hp -1 is an effect that neither the world nor a shrine gives a "
       "Ring"},
      {"a living Elfride with 0 hitpoints",
       edit([](Json& j) { set_hitpoints(j, "Elfride", "elfride_hp", 0); }),
       "'hitpoints': the living Elfride has 0 hitpoints"},
      {"the well's water in two carry slots of a living guard, one note short of the bound",
       edit([](Json& j) {
         const Json water = j["named"]["well_water"];
         // This guard's name is one letter longer than Wilhelm's, so the note takes 23 bytes and
         // the description 16361. The second note is again the one that does not fit.
         object_with_id(j, water)["description"] =
             std::string(max_text_bytes - std::string(" (dropped by Sigfried).").size(), 'w');
         Json& guard = object_named(j, "Sigfried");
         put_in_slot(guard, "Carry 1", water);
         put_in_slot(guard, "Carry 2", water);
       }),
       "\"Well water\" leaves no room for the note of who dropped it"},
  };
  expect_refused(cases, good);
}

}  // namespace
}  // namespace cellbound::testing
