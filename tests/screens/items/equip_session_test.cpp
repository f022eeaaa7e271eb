// Short play sessions from the name prompt through the inventory and item screens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/hero_items.hpp"

namespace cellbound::testing {
namespace {

using ::testing::HasSubstr;

// Whether an inventory screen shows this slot line.
bool lists(const std::string& screen, std::string_view slot_line) {
  return screen.find(slot_line) != std::string::npos;
}

TEST(EquipSessionTest, TheStoneInCarryOneIsWieldedAndRaisesTheBaseDamage) {
  Session session({"Ann", "", "i", "9", "E", "", "M", "s", ""});
  give(session.game, "Stone", Carry1);
  session.run();
  const auto& screens = session.screens();

  // Name, Cell text, room, inventory, item, notice, inventory, room, status, room.
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_TRUE(is_inventory_screen(screens[4]));
  EXPECT_TRUE(lists(screens[4], "(9) Carry 1: \tStone\n"));
  EXPECT_TRUE(is_item_screen(screens[5]));
  EXPECT_THAT(screens[5], HasSubstr("Name: \t\tStone\n"));
  EXPECT_EQ(screens[6], "You equipped Stone.\n>\n");
  EXPECT_TRUE(lists(screens[7], "(2) R. hand: \tStone\n"));
  EXPECT_TRUE(lists(screens[7], "(9) Carry 1: \tEmpty\n"));
  EXPECT_TRUE(is_room_screen_of(screens[8], "Cell"));
  EXPECT_THAT(screens[9], HasSubstr("Base damage: \t\t14\n"));
  EXPECT_EQ(item_in(session.game.hero().inventory[RHand]), &find_item(session.game, "Stone"));
}

TEST(EquipSessionTest, PickedUpThenEquippedThenDroppedBackAtTheWestSide) {
  // Pick the stone up from the West side, wield it, then drop it where the hero stands.
  Session session({"Ann", "", "2", "1", "", "i", "9", "E", "", "2", "D", "M"});
  session.run();
  Game& game = session.game;
  EXPECT_EQ(game.state.active_part, Side::West);
  const SideList& west = game.room().events[Side::West];
  ASSERT_EQ(west.size(), 1u);
  EXPECT_EQ(as_item(west[0]), &find_item(game, "Stone"));
  EXPECT_TRUE(is_empty(game.hero().inventory[RHand]));
  EXPECT_TRUE(is_room_screen_of(session.screens().back(), "Cell"));
}

}  // namespace
}  // namespace cellbound::testing
