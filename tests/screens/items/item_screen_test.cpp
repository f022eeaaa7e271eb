// The item screen: what it shows for each kind of item and where its plain commands lead.

#include "screens/items/item_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "combat/fight_instance.hpp"
#include "support/hero_items.hpp"

namespace cellbound::testing {
namespace {

// These lines close the menu of each kind, so the cases leave them out and the test appends them.
// A case's own text stops before "(D) Drop", after the commands particular to its kind.
constexpr std::string_view menu_tail =
    "(D) Drop\n-------------\n(I) Inventory\n(M) Main menu\n\nCommand: ";

struct ItemScreenCase {
  std::string item;
  std::string shown;  // everything from the dash line to the prompt
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Failures then name the item instead of dumping the struct's bytes.
void PrintTo(const ItemScreenCase& c, std::ostream* os) { *os << c.item; }

class ItemScreenByKind : public ::testing::TestWithParam<ItemScreenCase> {};

TEST_P(ItemScreenByKind, ShowsTheLinesAndTheMenuOfItsKind) {
  const ItemScreenCase& c = GetParam();
  HeroItems hero;
  hero.place(c.item, Carry2);
  const auto& screens = hero.open(Carry2, {});
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], c.shown + std::string(menu_tail));
}

// The command lines differ by kind: weapons, armor, shields and rings offer Equip and Unequip, a
// potion Use, a readable Read, and a key nothing beyond the common tail.
INSTANTIATE_TEST_SUITE_P(
    ItemScreenTest, ItemScreenByKind,
    ::testing::Values(
        ItemScreenCase{"Stone",
                       "--------Item menu--------\n"
                       "Type: \t\tWeapon\nName: \t\tStone\nLevel: \t\t1\nWeight: \t2 kg\n"
                       "Durability: \t10\nDamage: \t4\nWield: \t\tOne-handed\nRange: \t\tMelee\n"
                       "Effect: \tNo additional effects\n"
                       "Description: \t\"A stone from the wall.\"\n"
                       "-------------------------\n(E) Equip\n(N) Unequip\n"},
        ItemScreenCase{"Old blanket",
                       "--------Item menu--------\n"
                       "Type: \t\tLegArmor\nName: \t\tOld blanket\nLevel: \t\t1\n"
                       "Weight: \t0.5 kg\nDurability: \t3\nArmor: \t\t0.5\n"
                       "Effect: \tNo additional effects\n"
                       "Description: \t\"A dirty old blanket.\"\n"
                       "-------------------------\n(E) Equip\n(N) Unequip\n"},
        ItemScreenCase{"Ysmeras thinking cap",
                       "--------Item menu--------\n"
                       "Type: \t\tHelmet\nName: \t\tYsmeras thinking cap\nLevel: \t\t5\n"
                       "Weight: \t2 kg\nDurability: \t20\nArmor: \t\t2\n"
                       "Effect: \t+10 % XP gain\n"
                       "Description: \t\"A funny looking cap\"\n"
                       "-------------------------\n(E) Equip\n(N) Unequip\n"},
        ItemScreenCase{"Round shield",
                       "--------Item menu--------\n"
                       "Type: \t\tShield\nName: \t\tRound shield\nLevel: \t\t1\nWeight: \t3 kg\n"
                       "Durability: \t50\nWield: \t\tOne-handed\nBlock chance: \t20 %\n"
                       "Effect: \tNo additional effects\n"
                       "Description: \t\"A round wooden shield.\"\n"
                       "-------------------------\n(E) Equip\n(N) Unequip\n"},
        ItemScreenCase{"Ring of Strength",
                       "--------Item menu--------\n"
                       "Type: \t\tRing\nName: \t\tRing of Strength\nLevel: \t\t2\n"
                       "Weight: \t0.05 kg\nDurability: \t40\nEffect: \tIncreases strength by 2\n"
                       "Description: \t\"A golden ring.\"\n"
                       "-------------------------\n(E) Equip\n(N) Unequip\n"},
        ItemScreenCase{"Small healing potion",
                       "--------Item menu--------\n"
                       "Type: \t\tPotion\nName: \t\tSmall healing potion\nLevel: \t\t1\n"
                       "Weight: \t0.1 kg\nDurability: \t25\nEffect: \tRestores 40 hitpoints\n"
                       "Description: \t\"A pleasant looking bottle with a soft glow to it.\"\n"
                       "-------------------------\n(U) Use\n"},
        ItemScreenCase{"Wilhelms notebook",
                       "--------Item menu--------\n"
                       "Type: \t\tReadable\nName: \t\tWilhelms notebook\nLevel: \t\t1\n"
                       "Weight: \t0.1 kg\nDurability: \t25\nPages: \t\t5\n"
                       "Description: \t\"A small, dusty notebook.\"\n"
                       "-------------------------\n(R) Read\n"},
        ItemScreenCase{"Gate key",
                       "--------Item menu--------\n"
                       "Type: \t\tKey\nName: \t\tGate key\nLevel: \t\t1\nWeight: \t0.05 kg\n"
                       "Durability: \t1000\nDescription: \t\"An iron key.\"\n"
                       "-------------------------\n"}),
    [](const auto& info) {
      // GoogleTest allows no blanks in a test name, so "Old blanket" becomes "Oldblanket". Names
      // must also stay distinct once the blanks are gone.
      std::string name = info.param.item;
      std::erase(name, ' ');
      return name;
    });

TEST(ItemScreenTest, RefusesAnUnknownCommandAndShowsTheSameItemAgain) {
  // " E" and "EE" show that a command is neither trimmed nor judged by its first letter, and "1"
  // that slot numbers mean nothing on this screen.
  for (const char* command : {"X", "", " E", "EE", "1"}) {
    SCOPED_TRACE(command);
    HeroItems hero;
    hero.place("Stone", Carry1);
    const auto& screens = hero.open(Carry1, {command, ""});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], "That's not a valid command.\n>\n");
    EXPECT_TRUE(is_item_screen(screens[3]));
    // The first showing ends with the echoed command and a newline, the second at the bare prompt.
    // Cutting the command's length plus one makes them comparable: three characters for "EE", one
    // for an empty line.
    EXPECT_EQ(screens[3], screens[1].substr(0, screens[1].size() - std::strlen(command) - 1));
    EXPECT_EQ(hero.slots()[Carry1], "Stone");
  }
}

TEST(ItemScreenTest, IAndMLeadToTheInventoryAndTheRoomInEitherCase) {
  for (const char* command : {"I", "i"}) {
    HeroItems hero;
    hero.place("Stone", Carry1);
    const auto& screens = hero.open(Carry1, {command});
    ASSERT_EQ(screens.size(), 4u) << command;
    // The item screen clears once the command is read, and the next screen clears again before it
    // draws. That leaves an empty screen in between, and no wait, so one fed line is enough.
    EXPECT_EQ(screens[2], "");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
  }
  for (const char* command : {"M", "m"}) {
    HeroItems hero;
    hero.place("Stone", Carry1);
    const auto& screens = hero.open(Carry1, {command});
    ASSERT_EQ(screens.size(), 4u) << command;
    EXPECT_TRUE(is_room_screen_of(screens[3], "Cell"));
  }
}

TEST(ItemScreenTest, MDuringAFightLeadsToTheRoomWithTheFightStillCurrent) {
  HeroItems hero;
  Game& game = hero.game();
  // The world owns the fight; the raw pointer is kept so that the test can check later that the
  // very same fight is still the active one.
  FightInstance* fight = game.world->add_fight(std::make_unique<FightInstance>(
      game.world->beings.at(1).get(), &game.hero(), &game.room(), 1));
  game.state.active_fight = fight;
  hero.place("Stone", Carry1);

  // The first M leaves the item screen for the room, "i" opens the inventory, the second M is
  // refused there, and the empty line answers the wait after the refusal. With the screen at index
  // 0, the item screen and the cleared one, that makes seven screens.
  const auto& screens = hero.open(Carry1, {"M", "i", "M", ""});

  // Unlike the inventory, the item screen lets M through during a fight. Reaching the room that
  // way must not end the fight or clear it from the state.
  EXPECT_EQ(game.state.active_fight, fight);
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_TRUE(is_room_screen_of(screens[3], "Cell"));
  // The fight line proves that the inventory opened from the room still sees the fight, which is
  // also why its own M is refused next.
  EXPECT_THAT(screens[4], ::testing::HasSubstr("(M) Main menu\n(F) Fight menu\n\n\nCommand: M"));
  EXPECT_EQ(screens[5], "You can't do that while fighting!\n>\n");
  EXPECT_TRUE(is_inventory_screen(screens[6]));
}

}  // namespace
}  // namespace cellbound::testing
