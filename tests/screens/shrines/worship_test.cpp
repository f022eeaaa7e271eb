// Worship at a shrine, the blessing screen, the health blessing and the imbuement screen.

#include "screens/shrines/worship.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/texts.hpp"
#include "support/shrine_session.hpp"
#include "support/side_session.hpp"

namespace cellbound {
namespace {

using testing::blessing_footer;
using testing::blessing_heading;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::is_blessing_screen;
using testing::is_room_screen;
using ::testing::IsEmpty;
using testing::ShrineSession;
using testing::temple_shrine;

// The whole imbuement screen for a weapon, as a hero with intelligence 5 sees it. It stops at the
// prompt, so a test that expects a typed reply on the same screen appends the echo, as in
// weapon_screen + "1\n". The first line carries the hero's intelligence, so a test that raises it
// can't compare against this text.
const std::string weapon_screen =
    "Current intelligence: 5\n\n"
    "Imbuement:\t\t\t\tEffect:\t\t\tRequires:\n"
    "(1) Minor blessing of precision\t\t+2.5 % crit chance\t5 intelligence\n"
    "(2) Greater blessing of precision\t+10 % crit chance\t10 intelligence\n"
    "(3) Superior blessing of precision\t+20 % crit chance\t15 intelligence\n"
    "--------------\n(B) Back\n\nCommand: ";

TEST(WorshipTest, AtTheShrinesSideOffersTheBlessing) {
  ShrineSession at;
  at.give("Stone", RHand);
  // "w" worships and the empty reply dismisses the message. The script then runs out, so the last
  // screen is left waiting at its prompt with no echo after it.
  const auto& screens = at.at_room({"w", ""});
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2],
            "You lower down and assume the old sacred pose. Oh, the gods must be pleased!\n>\n");
  // The number in front of an item is its slot index plus one, so RHand is listed as (2).
  EXPECT_EQ(screens[3], blessing_heading + "(2) Stone\n" + blessing_footer);
}

TEST(WorshipTest, ElsewhereItIsNotTheRightPlace) {
  struct Case {
    std::int64_t room;
    Side side;
  };
  // The Sanctuary away from its shrine, and the Cell, which has none.
  for (const Case c : {Case{room::sanctuary, Side::West}, Case{room::cell, Side::North}}) {
    ShrineSession at{c.side, c.room};
    const auto& screens = at.at_room({"w", ""});
    ASSERT_EQ(screens.size(), 4u) << c.room;
    EXPECT_EQ(screens[2], "This is not the right place for that.\n>\n") << c.room;
    EXPECT_THAT(screens[3], HasSubstr("Explore")) << c.room;
  }
}

// The spent check has to win over the side check. At a side without the shrine, an unspent shrine
// gives "This is not the right place for that.", but once it is spent the hero reads that it is
// depleted, wherever they stand in the room.
TEST(WorshipTest, ASpentShrineIsDepletedAtEverySideOfItsRoom) {
  for (const Side side : all_sides) {
    ShrineSession at{side};
    at.game().state.spent_shrines = {temple_shrine};
    const auto& screens = at.at_room({"w", ""});
    ASSERT_EQ(screens.size(), 5u) << side_name(side);
    EXPECT_EQ(screens[3], "This shrine is now depleted.\n>\n") << side_name(side);
    EXPECT_TRUE(is_room_screen(screens[4], "Sanctuary")) << side_name(side);
  }
}

TEST(WorshipTest, AnotherRoomsSpentShrineLeavesThisOneAvailable) {
  ShrineSession at;
  // Spent shrines are told apart by their id, so an entry for another shrine must not block this
  // one.
  at.game().state.spent_shrines = {"elfrides_shrine"};
  const auto& screens = at.at_room({"w", ""});
  EXPECT_TRUE(is_blessing_screen(screens.back()));
}

// Empty slots are left out but still count: Carry1 is (9) and Carry3 is (11), with the empty
// Carry2 taking up number 10. Renumbering the list without gaps would break the link between the
// typed number and the slot.
TEST(BlessingScreenTest, NumbersItemsByTheirSlotsWithGaps) {
  ShrineSession at;
  at.give("Stone", Carry1);
  at.give("Old blanket", Carry3);
  // Starts directly on the blessing screen with no scripted input, so what remains is that screen
  // as first shown.
  at.session.run(next::Bless{temple_shrine});
  EXPECT_EQ(at.session.screens().back(),
            blessing_heading + "(9) Stone\n(11) Old blanket\n" + blessing_footer);
}

TEST(BlessingScreenTest, RefusesWhatNamesNoItemExactly) {
  // The stone is number 9. "10" is the empty slot after it, while "09", " 9", "9 " and "+9" would
  // all become 9 if the reply were parsed as a number, so the reply must match the number's text
  // exactly.
  for (const char* typed : {"10", "09", " 9", "9 ", "+9", "0", "13", "x", ""}) {
    ShrineSession at;
    at.give("Stone", Carry1);
    at.session.play({typed, ""}, next::Bless{temple_shrine});
    const auto& screens = at.session.screens();
    ASSERT_EQ(screens.size(), 4u) << typed;
    EXPECT_EQ(screens[2], "That's not a valid command.\n>\n") << typed;
    EXPECT_TRUE(is_blessing_screen(screens[3])) << typed;
  }
}

TEST(BlessingScreenTest, BackSpendsNothing) {
  ShrineSession at;
  // Back shows no message, so no empty reply follows "B" as it does after a refusal.
  at.session.play({"B"}, next::Bless{temple_shrine});
  EXPECT_TRUE(is_room_screen(at.session.screens().back(), "Sanctuary"));
  EXPECT_THAT(at.spent(), IsEmpty());
}

TEST(HealthBlessingTest, SetsHitpointsToTheMaximumAndSpendsTheShrine) {
  // One value lies below the maximum of 45 and one above it. Both must end at 45, which shows that
  // the blessing sets hitpoints instead of only raising them: 52.5 goes down.
  for (const Number before : {Number(12), Number(52.5)}) {
    ShrineSession at;
    at.hero().hitpoints = before;  // above the maximum after lifesteal, too
    at.session.play({"h", "Y", ""}, next::Bless{temple_shrine});
    const auto& screens = at.session.screens();
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[2],
              "This blessing does nothing but give you full health.\n"
              "Do you want to receive this blessing?\n\nCommand: Y\n");
    EXPECT_EQ(screens[3], "Your health is now restored. Go in preace!\n>\n");
    EXPECT_TRUE(is_room_screen(screens[4], "Sanctuary"));
    EXPECT_EQ(at.hero().hitpoints, Number(45));
    EXPECT_THAT(at.spent(), ElementsAre(temple_shrine));
  }
}

// A refusal and an unknown answer differ only in their message. Both leave the question, without
// asking it again, and neither heals nor spends the shrine.
TEST(HealthBlessingTest, DecliningOrAnotherAnswerReturnsToTheBlessingScreen) {
  struct Case {
    const char* answer;
    const char* message;
  };
  // "NOT" counts as a no despite its capitals, while "yes please" is not taken as a yes although
  // it begins with one.
  const Case cases[] = {{"no", "As you wish."},
                        {"n", "As you wish."},
                        {"NOT", "As you wish."},
                        {"maybe", "That's not a valid command."},
                        {"yes please", "That's not a valid command."}};
  for (const Case& c : cases) {
    ShrineSession at;
    at.hero().hitpoints = 12;
    at.session.play({"h", c.answer, ""}, next::Bless{temple_shrine});
    const auto& screens = at.session.screens();
    ASSERT_EQ(screens.size(), 5u) << c.answer;
    EXPECT_EQ(screens[3], std::string(c.message) + "\n>\n") << c.answer;
    EXPECT_TRUE(is_blessing_screen(screens[4])) << c.answer;
    EXPECT_EQ(at.hero().hitpoints, Number(12)) << c.answer;
    EXPECT_THAT(at.spent(), IsEmpty()) << c.answer;
  }
}

// A session at the Sanctuary: look at the altar at the North side, worship there, bless the
// wielded stone, then worship once more.
TEST(ImbueTest, AMinorBlessingOfPrecisionOnTheWieldedWeapon) {
  ShrineSession at{Side::South};
  // The reference is kept through the whole session, so the later checks on stone show that the
  // blessing changed this very item.
  Item& stone = at.give("Stone", RHand);
  const auto& screens = at.at_room({"1", "", "w", "", "2", "1", "", "w", ""});
  ASSERT_EQ(screens.size(), 13u);
  EXPECT_EQ(screens[3], std::string(texts::temple_shrine) + "\n>\n");
  EXPECT_EQ(screens[6], blessing_heading + "(2) Stone\n" + blessing_footer + "2\n");
  EXPECT_EQ(screens[7], weapon_screen + "1\n");
  EXPECT_EQ(screens[8],
            "Stone of Minor Precision has now been imbued with 2.5 % increased crit chance "
            "(blessed).\n>\n");
  EXPECT_TRUE(is_room_screen(screens[9], "Sanctuary"));
  EXPECT_EQ(stone.name, "Stone of Minor Precision");
  EXPECT_EQ(stone.item_descr(),
            "(LVL: 1, DMG: 4, FX: 2.5 % increased crit chance (blessed), W: 2 kg)");
  // Asked of the hero and not of the stone, so it also covers the wielded item's effect being
  // counted.
  EXPECT_EQ(at.hero().get_crit_chance(), Number(5.0));
  EXPECT_THAT(at.spent(), ElementsAre(temple_shrine));
  // Worshipping again in this room finds the shrine spent.
  EXPECT_EQ(screens[11], "This shrine is now depleted.\n>\n");
  EXPECT_TRUE(is_room_screen(screens[12], "Sanctuary"));
}

TEST(ImbueTest, HigherGradesNeedMoreIntelligence) {
  // With intelligence 5, grade 2 needs 10 and grade 3 needs 15. The refusal returns to the
  // imbuement screen, where another grade can still be chosen.
  for (const char* grade : {"2", "3"}) {
    ShrineSession at;
    Item& stone = at.give("Stone", Carry1);
    const auto& screens = at.imbue(stone, {grade, ""});
    ASSERT_EQ(screens.size(), 4u) << grade;
    EXPECT_EQ(screens[2], "You require more intelligence.\n>\n") << grade;
    EXPECT_EQ(screens[3], weapon_screen) << grade;
    EXPECT_EQ(stone.name, "Stone") << grade;
    EXPECT_THAT(at.spent(), IsEmpty()) << grade;
  }
  ShrineSession wiser;
  // Exactly the 10 that grade 2 asks for, so the requirement is met by an equal value.
  wiser.hero().intelligence = 10;
  Item& stone = wiser.give("Stone", Carry1);
  wiser.imbue(stone, {"2", ""});
  EXPECT_EQ(stone.name, "Stone of Greater Precision");
}

TEST(ImbueTest, BackAndRefusals) {
  ShrineSession at;
  Item& stone = at.give("Stone", Carry1);
  // "4" is past the last grade, and " 1" fails because of its leading space. Each refusal needs an
  // empty reply before the screen returns.
  const auto& screens = at.imbue(stone, {"4", "", " 1", "", "B"});
  EXPECT_EQ(screens[2], "That's not a valid command.\n>\n");
  EXPECT_EQ(screens[3], weapon_screen + " 1\n");
  EXPECT_EQ(screens[4], "That's not a valid command.\n>\n");
  // "b" clears, and the blessing screen clears again.
  EXPECT_EQ(screens[screens.size() - 2], "");
  EXPECT_TRUE(is_blessing_screen(screens.back()));
  EXPECT_EQ(stone.name, "Stone");
}

TEST(ImbueTest, AnItemWithMagicCannotBeImbued) {
  for (const char* name : {"Amulet of Precision", "Small healing potion", "Ysmeras thinking cap"}) {
    ShrineSession at;
    Item& item = at.give(name, Carry1);
    // A copy, because imbuing renames the item in place and a reference would change along with
    // it.
    const std::string before = item.name;
    // The only reply dismisses the refusal: the magic check comes before any grade is offered,
    // after just the intelligence line has been printed.
    const auto& screens = at.imbue(item, {""});
    ASSERT_EQ(screens.size(), 4u) << name;
    EXPECT_EQ(screens[1], "Current intelligence: 5\n\n") << name;
    EXPECT_EQ(screens[2], "This item already has a magic property.\n>\n") << name;
    EXPECT_TRUE(is_blessing_screen(screens[3])) << name;
    EXPECT_EQ(item.name, before) << name;
  }
}

TEST(ImbueTest, AnAmuletOrRingWithoutMagicIsRefused) {
  ShrineSession at;
  // The empty EffectMap gets the ring past the check for existing magic, so the refusal comes from
  // its being a ring.
  Item* plain_ring = at.game().world->add_item<Ring>(
      "a ring", 1, "Plain ring", 0.05, 40, "A plain ring.", EffectMap{}, "No additional effects");
  at.hero().inventory[Finger] = plain_ring;
  const auto& screens = at.imbue(*plain_ring, {""});
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], "\nThat's not a valid command.\n>\n");
  EXPECT_TRUE(is_blessing_screen(screens[3]));
  EXPECT_EQ(plain_ring->name, "Plain ring");
}

TEST(ImbueTest, AKeyOrABookFallsToTheRoomScreen) {
  for (const char* name : {"Small key", "Wilhelms notebook"}) {
    ShrineSession at;
    const int slot = Carry2;
    at.give(name, slot);
    // Goes through the room and types the item's number, here Carry2 as "10", so the whole path
    // from worship to the fallback is run.
    const auto& screens = at.at_room({"w", "", std::to_string(slot + 1), ""});
    ASSERT_GE(screens.size(), 4u) << name;
    // The fallback clears before the room screen, which clears again.
    EXPECT_EQ(screens[screens.size() - 3], "That's not a valid command.\n>\n") << name;
    EXPECT_TRUE(is_room_screen(screens.back(), "Sanctuary")) << name;
    EXPECT_THAT(at.spent(), IsEmpty()) << name;
  }
}

// What the status sheet shows changes with a blessed item that is worn.
TEST(ImbueTest, BlessingsShowOnTheStatusSheet) {
  ShrineSession at;
  Item& breastplate = at.give("Rusty breastplate", Torso);
  // "1" picks the grade and the empty reply dismisses its message, which leads back to the room,
  // where "s" opens the status sheet.
  at.imbue(breastplate, {"1", "", "s", ""});
  EXPECT_EQ(breastplate.name, "Rusty breastplate of the Desmodus");
  EXPECT_THAT(at.session.console.transcript(), HasSubstr("\nLifesteal: \t\t2.5 %\n"));
}

TEST(ImbueTest, TheHuntersBlessingSetsHitpointsToTheNewMaximum) {
  struct Case {
    int slot;
    Number hitpoints;  // afterwards
  };
  // Worn, the shield raises the maximum from 45 to 47; carried, it does not count.
  for (const Case c : {Case{LHand, 47}, Case{Carry1, 45}}) {
    ShrineSession at;
    Item* buckler = at.game().world->add_item<Shield>("a shield", 1, "Buckler", 3, 20,
                                                      "A small round shield.", 2, 10, "One-handed",
                                                      EffectMap{}, "No additional effects");
    at.hero().inventory[c.slot] = buckler;
    at.hero().hitpoints = 60;  // above the maximum: lowered to it
    // The blessing must take effect before hitpoints are set. For the worn shield the maximum
    // first becomes 45 + 2 = 47 and 60 drops to that; in the opposite order it would stop at 45.
    at.imbue(*buckler, {"1", "", "s", ""});
    EXPECT_EQ(buckler->name, "Buckler of the Hunter");
    EXPECT_EQ(at.hero().hitpoints, c.hitpoints);
    // {0} is used twice, so the sheet must show the same number as current and as maximum
    // hitpoints.
    EXPECT_THAT(at.session.console.transcript(),
                HasSubstr(fmt::format("Current hitpoints: \t{0} (Max: {0})", c.hitpoints)));
    EXPECT_THAT(at.spent(), ElementsAre(temple_shrine));
  }
}

}  // namespace
}  // namespace cellbound
