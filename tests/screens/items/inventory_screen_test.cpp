// The inventory screen: the twelve slots, opening an item, and the way back to the room or fight.

#include "screens/items/inventory_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "combat/fight_instance.hpp"
#include "support/hero_items.hpp"

namespace cellbound::testing {
namespace {

using ::testing::HasSubstr;

// The inventory as drawn, up to the prompt, for the slots' contents in order.
std::string listing(const std::array<std::string, slot_count>& contents, bool fighting = false) {
  std::string text = "--------Inventory--------\n";
  for (int slot = 0; slot < slot_count; ++slot) {
    // Slots count from 0 in code and from 1 on screen, so RHand, at index 1, is drawn as "(2)".
    text += fmt::format("({}) {}: \t{}\n", slot + 1, slot_names[slot], contents[slot]);
  }
  text += "-------------------------\n(M) Main menu\n";
  // In a fight the block ends in two newlines and the prompt adds a third, which leaves two blank
  // lines before "Command: "; outside a fight there is only one.
  if (fighting) text += "(F) Fight menu\n\n";
  return text + "\nCommand: ";
}

// A slot without an item holds the word "Empty", not an empty string. Tests start from this array
// and overwrite just the slots they fill.
std::array<std::string, slot_count> all_empty() {
  std::array<std::string, slot_count> contents;
  contents.fill("Empty");
  return contents;
}

// The world takes ownership of the fight, and the state keeps only the pointer that add_fight
// returns. The enemy is the world's second being; at() throws if there is none.
void start_fight(Game& game) {
  Creature* enemy = game.world->beings.at(1).get();
  game.state.active_fight =
      game.world->add_fight(std::make_unique<FightInstance>(enemy, &game.hero(), &game.room(), 1));
}

TEST(InventoryScreenTest, AFreshHeroHasTwelveEmptySlots) {
  HeroItems hero;
  const auto& screens = hero.inventory({});
  // With no line fed, play stops at the first prompt. The inventory is the screen at index 1 and
  // ends right after "Command: ", with no echoed input.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], listing(all_empty()));
}

TEST(InventoryScreenTest, ShowsItemNamesAndTheTwoHandedMarker) {
  HeroItems hero;
  // A two-handed item takes both hand slots: its name in brackets in the left, its plain name in
  // the right.
  hero.place({{"(Knights axe)", LHand}, {"Knights axe", RHand}, {"Gate key", Carry3}});
  const auto& screens = hero.inventory({});
  auto contents = all_empty();
  contents[LHand] = "(Knights axe)";
  contents[RHand] = "Knights axe";
  contents[Carry3] = "Gate key";
  EXPECT_EQ(screens[1], listing(contents));
}

TEST(InventoryScreenTest, RefusesWhatIsNoSlotNumberAndShowsTheInventoryAgain) {
  // Slot numbers must match exactly. A lenient number parser would take " 1", "01" or "+1" for 1
  // and open the Stone placed there, while "MM" shows that a first letter is not enough.
  for (const char* command : {"13", "0", " 1", "1 ", "01", "", "+1", "X", "MM"}) {
    SCOPED_TRACE(command);
    HeroItems hero;
    hero.place("Stone", LHand);
    // The extra empty line answers the ">" wait after the message; without it the inventory would
    // not come up again as the fourth screen.
    const auto& screens = hero.inventory({command, ""});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], "That's not a valid command.\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
  }
}

TEST(InventoryScreenTest, ASlotWithoutAnItemOpensNothing) {
  // Slot 1 shows text but holds only the bracketed marker, so it counts as empty just like slots 5
  // and 12.
  for (const char* command : {"1", "5", "12"}) {
    SCOPED_TRACE(command);
    HeroItems hero;
    hero.place({{"(Knights axe)", LHand}, {"Knights axe", RHand}});
    const auto& screens = hero.inventory({command, ""});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], "That slot contains no item.\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
  }
}

TEST(InventoryScreenTest, ASlotNumberOpensTheItemScreenOfItsItem) {
  HeroItems hero;
  hero.place({{"(Knights axe)", LHand}, {"Knights axe", RHand}, {"Gate key", Carry4}});
  const next::Inventory inventory;
  for (const auto& [command, slot] : {std::pair{"2", RHand}, std::pair{"12", Carry4}}) {
    hero.session.console.feed(command);
    // Calling show directly returns the next screen as a value without running it, so the chosen
    // slot itself can be checked. Each call uses up the one line fed before it.
    const Next shown = show(hero.game(), inventory);
    const auto* item_menu = std::get_if<next::ItemMenu>(&shown);
    // get_if gives null for any other kind of screen, so this has to stop the test before the slot
    // is read.
    ASSERT_NE(item_menu, nullptr) << command;
    EXPECT_EQ(item_menu->slot, slot);
  }
}

TEST(InventoryScreenTest, OutsideAFightMLeadsToTheRoomAndFIsRefused) {
  for (const char* command : {"M", "m"}) {
    HeroItems hero;
    hero.session.console.feed(command);
    const Next shown = show(hero.game(), next::Inventory{});
    ASSERT_TRUE(std::holds_alternative<next::Room>(shown)) << command;
    EXPECT_EQ(std::get<next::Room>(shown).code, hero.game().room().code);
  }
  for (const char* command : {"F", "f"}) {
    HeroItems hero;
    const auto& screens = hero.inventory({command, ""});
    ASSERT_EQ(screens.size(), 4u) << command;
    EXPECT_EQ(screens[2], "You are not fighting at the moment...\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
  }
}

TEST(InventoryScreenTest, DuringAFightOffersTheFightAndRefusesTheRoom) {
  for (const char* command : {"M", "m"}) {
    HeroItems hero;
    start_fight(hero.game());
    const auto& screens = hero.inventory({command, ""});
    ASSERT_EQ(screens.size(), 4u) << command;
    // The typed command is echoed after the prompt, so the expected text is the fight listing
    // plus, for instance, "M\n".
    EXPECT_EQ(screens[1], listing(all_empty(), true) + command + "\n");
    EXPECT_EQ(screens[2], "You can't do that while fighting!\n>\n");
    EXPECT_TRUE(is_inventory_screen(screens[3]));
  }
  for (const char* command : {"F", "f"}) {
    HeroItems hero;
    start_fight(hero.game());
    hero.session.console.feed(command);
    EXPECT_TRUE(std::holds_alternative<next::Fight>(show(hero.game(), next::Inventory{})))
        << command;
  }
}

TEST(InventoryScreenTest, TheRoomScreensICommandOpensIt) {
  HeroItems hero;
  hero.session.play({"i", "m"}, next::Room{hero.game().room().code});
  const auto& screens = hero.session.screens();
  ASSERT_GE(screens.size(), 4u);
  // Index 1 is the room, 2 the inventory with the echoed "m", and 3 the room again, where the
  // input has run out.
  EXPECT_EQ(screens[2], listing(all_empty()) + "m\n");
  EXPECT_TRUE(is_room_screen_of(screens[3], "Cell"));
  EXPECT_THAT(screens[3], HasSubstr("(I) Inventory"));
}

}  // namespace
}  // namespace cellbound::testing
