#include "screens/combat/fight.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "items/item.hpp"
#include "support/arena.hpp"
#include "support/world_checks.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The screens from the first one that starts with `head` on.
std::vector<std::string> from(const std::vector<std::string>& screens, std::string_view head) {
  // With a start position of 0, `rfind` can only match at the very beginning, so this is a prefix
  // test and text further down a screen does not count.
  const auto first = std::find_if(screens.begin(), screens.end(), [&](const std::string& screen) {
    return screen.rfind(head, 0) == 0;
  });
  // The result is empty when no screen matches, which is why a test that indexes deep into it
  // asserts the size first.
  return {first, screens.end()};
}

const std::vector<std::string> approach = {"", "y"};  // the encounter text's pause, then yes

// Joins script parts in the order given, so a test can put `approach` in front and keep rounds,
// closing pauses and level-up answers in separate lists.
std::vector<std::string> lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The Brute (strength, agility and intelligence 1, 75 experience) has 25 hitpoints and a damage
// of 2, and with the stone 6; the hero's 10 kills it in the third turn.
TEST(FightTest, HeroWinsLevelsUpAndTheEnemyDropsWhatItHeld) {
  // The figures in these tests agree with hitpoints of 20 + 5 × strength and a bare damage of
  // strength + agility: strength 1 gives 25 hitpoints, and 1 + 1 gives the damage of 2, to which
  // the stone adds 4.
  Arena arena;
  Item& stone = find_item(arena.game, "Stone");
  Item& blanket = find_item(arena.game, "Old blanket");
  // Legs are filled before the right hand, so the order checked below, stone before blanket, can
  // only come from the slots and not from the order of filling.
  arena.enemy.inventory[Legs] = &blanket;
  arena.enemy.inventory[RHand] = &stone;
  // The killing blow has one pause instead of two, as the Brute no longer strikes back. The four
  // pauses after it answer the death, the summary, the dropped items and the level-up, and the
  // last list spends the attribute points.
  arena.play(lines({approach,
                    {"h", "", "", "h", "", "", "h", ""},
                    {"", "", "", ""},
                    {"1", "1", "2", "3", "3"}}),
             plain_blows(5));

  const auto ending = from(arena.screens(), "Brute died.");
  ASSERT_GE(ending.size(), 6u);
  EXPECT_EQ(ending[0], "Brute died. Ann is victorious!\n>\n");
  EXPECT_EQ(ending[1],
            "----Fight summary----\n"
            "Fight serialnumber: 0\n"
            "Winner: Ann\n"
            "Looser: Brute\n"
            "Turns: 3\n"
            "---------------------\n"
            ">\n");
  EXPECT_EQ(ending[2], "Brute dropped some items.\n>\n");
  EXPECT_EQ(ending[3], "-You leveled up!-\n>\n");
  EXPECT_THAT(ending[4], StartsWith("Current attribute points:\n"));
  EXPECT_THAT(arena.screens().back(), StartsWith("+Armory+\n"));

  Creature& hero = arena.hero();
  EXPECT_EQ(hero.hitpoints, Number(33.0));  // two blows of 6
  EXPECT_EQ(hero.exp_before_fight, Number(0));
  // The Brute's 75 plus half of it again, 75 + 37.5.
  EXPECT_EQ(hero.experience, Number(112.5));
  EXPECT_EQ(hero.strength, 7);
  EXPECT_EQ(hero.intelligence, 7);

  Creature& brute = arena.enemy;
  EXPECT_EQ(brute.status, Life::Dead);
  EXPECT_EQ(brute.description, "The corpse of Brute.");
  EXPECT_TRUE(std::all_of(brute.inventory.slots.begin(), brute.inventory.slots.end(), is_empty));
  // In slot order behind the remains, each with a note of who dropped it.
  EXPECT_THAT(arena.side(), ElementsAre(Entry{&brute}, Entry{&stone}, Entry{&blanket}));
  EXPECT_EQ(stone.description, "A stone from the wall. (dropped by Brute).");

  const WorldInfo& world = arena.game.state;
  EXPECT_EQ(world.active_fight, nullptr);
  // Both the count and the key start from 0: this first fight is stored under 0, and the count
  // moves to 1 once it has ended in a death.
  EXPECT_EQ(world.fights_count, 1);
  ASSERT_EQ(world.fights_dict.size(), 1u);
  const FightInstance& fight = *world.fights_dict.at(0);
  EXPECT_EQ(fight.winner, "Ann");
  EXPECT_EQ(fight.looser, "Brute");
  EXPECT_EQ(fight.turns, 3);
}

// A Brute of 20, 20, 20 strikes first (initiative 4.0) with a damage of 40.
TEST(FightTest, HeroDeathEndsTheProgramAfterTheSummary) {
  Arena arena(20, 20, 20);
  // Something has to be carried for the screen about dropped items to appear; a loser with nothing
  // to drop goes without it, as the full transcript shows for the Brute.
  give(arena.game, "Stone", Carry1);
  // Three blows in two turns: the Brute takes 40 of the 45 hitpoints, Ann strikes back, and the
  // Brute's second blow kills. The extra line at the end is there to be left unread.
  arena.play(lines({approach, {"h", "", "", "h", ""}, {"", "", "", ""}, {"still typing"}}),
             plain_blows(3));

  // Nothing is read or drawn after the last pause.
  EXPECT_EQ(arena.session.console.lines_left(), 1u);
  // No draws left means that exactly three blows were struck, with none after the death.
  EXPECT_EQ(arena.session.random.draws_left(), 0u);
  const auto ending = from(arena.screens(), "Ann died.");
  EXPECT_THAT(ending, ElementsAre("Ann died. Brute is victorious!\n>\n",
                                  HasSubstr("Winner: Brute\nLooser: Ann\nTurns: 2\n"),
                                  "Ann dropped some items.\n>\n",
                                  "† You died †\n\nPress enter to quit the game.\n>\n"));
  EXPECT_EQ(arena.hero().status, Life::Dead);
  EXPECT_EQ(arena.game.state.fights_count, 1);
}

// A hero who dies wielding a two-handed weapon drops it, and its marker leaves the other hand.
TEST(FightTest, AHeroWhoDiesDropsATwoHandedWeaponWithItsMarker) {
  Arena arena(20, 20, 20);
  Item& slicer = find_item(arena.game, "Slicer");
  // Takes the weapon from whoever wields it already, so that it has a single holder once the hero
  // gets it. An empty slot holds the text "Empty", not a null item.
  for (const auto& being : arena.game.world->beings) {
    if (item_in(being->inventory[RHand]) == &slicer) being->inventory[RHand] = std::string("Empty");
  }
  arena.hero().inventory[RHand] = &slicer;
  // A two-handed weapon fills both hands: the item itself is in the right one, and the left one
  // holds only its name in parentheses. That marker is text and not an item, so it has to be
  // cleared rather than dropped.
  arena.hero().inventory[LHand] = std::string("(Slicer)");
  arena.play(lines({approach, {"h", "", "", "h", ""}, {"", "", "", ""}}), plain_blows(3));

  ASSERT_EQ(arena.hero().status, Life::Dead);
  EXPECT_TRUE(is_empty(arena.hero().inventory[LHand]));
  EXPECT_TRUE(is_empty(arena.hero().inventory[RHand]));
  EXPECT_THAT(arena.side(), Contains(Entry(&slicer)));
  EXPECT_THAT(broken_invariants(arena.game), IsEmpty());
}

// The Brute (2, 2, 1) has a damage of 4 and 30 hitpoints; the hero wears a breastplate.
TEST(FightTest, FleeingTakesOneFullBlowAndHealsTheEnemy) {
  Arena arena(2, 2, 1);
  give(arena.game, "Rusty breastplate", Torso);  // armor 15
  // The two draws sets cover the one full round. The parting blow of a flight takes no draws, so
  // none are scripted for it.
  arena.play(lines({approach, {"h", "", "", "f", ""}}), plain_blows(2));

  const auto screens = arena.screens();
  // The enemy's blow went through the armor; the parting blow does not.
  EXPECT_THAT(
      from(screens, "⚔ Ann hit")[0],
      HasSubstr("⚔ Brute hit Ann for a total of 3.4 damage (Ann's remaining hitpoints: 41.6) >\n"));
  // The text shows the hitpoints cut to a whole number, while the hero keeps the fraction: 45 -
  // 3.4 = 41.6 after the round, then 41.6 - 4 = 37.6, shown as 37.
  EXPECT_EQ(from(screens, "You turn around")[0],
            "You turn around and start to run, but Brute manages to get one more hit in before "
            "you get to safety! You manage to escape with 37 hitpoints.\n>\n");
  EXPECT_THAT(screens.back(), StartsWith("+Armory+\n"));
  EXPECT_EQ(arena.hero().hitpoints, Number(37.6));
  EXPECT_EQ(arena.enemy.hitpoints, Number(30));
  // A blow turns hitpoints into a real number, printed with a decimal, so this checks that healing
  // puts back the whole 30 and not 30.0.
  EXPECT_TRUE(arena.enemy.hitpoints.is_whole());
  EXPECT_TRUE(arena.enemy.alive());

  const WorldInfo& world = arena.game.state;
  EXPECT_EQ(world.active_fight, nullptr);
  // Only a fight that ends in a death is counted, so the next one is stored under key 0 again.
  EXPECT_EQ(world.fights_count, 0);
  // Kept for its address alone. The next approach removes this record, so the pointer must not be
  // read through after that.
  const FightInstance* fled = world.fights_dict.at(0);

  // Approaching again starts a new fight that takes the fled one's place.
  arena.play(approach);
  // The script ends at the fight menu, which leaves the new fight active.
  EXPECT_NE(world.active_fight, nullptr);
  EXPECT_EQ(world.fights_dict.size(), 1u);
  EXPECT_EQ(world.fights_dict.at(0), world.active_fight);
  EXPECT_EQ(world.active_fight->serialnumber, 1);
  // The fled fight is gone from the world too, so fleeing again and again keeps memory flat.
  ASSERT_EQ(arena.game.world->fights.size(), 1u);
  EXPECT_NE(arena.game.world->fights.front().get(), fled);
}

// A blow that leaves exactly 0 hitpoints is deadly: 4 - 4 = 0. The flight text has no pause of its
// own in this case, so the single empty line answers the prompt to quit and the line after it
// stays unread.
TEST(FightTest, FleeingFromABlowAsStrongAsTheHitpointsLeftKills) {
  Arena arena(2, 2, 1);  // damage 4
  arena.hero().hitpoints = 4;
  arena.play(lines({approach, {"f", "", "still typing"}}));

  EXPECT_EQ(arena.session.console.lines_left(), 1u);
  EXPECT_EQ(arena.session.random.draws_left(), 0u);
  const auto& screens = arena.screens();
  // The sentence is split over two screens: its first half stands without a prompt, and the death
  // text follows after the screen is cleared.
  EXPECT_EQ(screens[screens.size() - 2],
            "You turn around and start to run, but Brute manages to get one more hit in before "
            "you get to safety!");
  EXPECT_EQ(screens.back(),
            " You died and Brute's was the last face you saw in this life. RIP.\n"
            "Press enter to quit the game.\n>\n");
}

// The hero's longsword steals a tenth of the full damage of 50, also when the blow is blocked.
TEST(FightTest, BlockedBlowShowsTheShieldAndStillStealsLife) {
  Arena arena(30, 1, 1);  // 170 hitpoints, damage 31
  Creature& hero = arena.hero();
  give(arena.game, "Longsword of the slurper", RHand);
  hero.inventory[LHand] = std::string("(Longsword of the slurper)");
  arena.enemy.inventory[LHand] =
      arena.game.world->add_item<Shield>("a shield", 1, "Tower shield", 6, 50, "A tall shield.", 5,
                                         30, "One-handed", EffectMap{}, "No additional effects");

  // Three draws per blow: the critical roll, the spread and the block roll. Ann's block roll of 30
  // equals the 30 given to the shield, and an equal roll still blocks. The second three make the
  // Brute's blow an ordinary one of 31.
  arena.play(lines({approach, {"h", "", ""}}), {100, 1.0, 30, 100, 1.0, 100});

  EXPECT_EQ(from(arena.screens(), "⛨")[0],
            "⛨ Brute managed to completely block an attack from Ann (Brute's remaining hitpoints: "
            "170.0).\nAnn stole 5.0 life from Brute. >\n"
            "⚔ Brute hit Ann for a total of 31.0 damage (Ann's remaining hitpoints: 19.0) >\n");
  EXPECT_EQ(arena.enemy.hitpoints, Number(170.0));
  // The value is unchanged at 170, but even a blocked blow leaves it a real number, hence the
  // "170.0" on the screen.
  EXPECT_TRUE(arena.enemy.hitpoints.is_real());
  // 45 + 5.0 went above the maximum before the Brute struck.
  EXPECT_EQ(hero.hitpoints, Number(19.0));
}

TEST(FightTest, LifestealCanLiftAFighterAboveItsMaximum) {
  Arena arena(30, 1, 1);  // 170 hitpoints
  give(arena.game, "Longsword of the slurper", RHand);
  arena.hero().inventory[LHand] = std::string("(Longsword of the slurper)");
  // The input ends at the pause after the hero's blow, before the Brute strikes back.
  arena.play(lines({approach, {"h"}}), plain_blow());

  // There is no line break after the last `>`, because the pause was never answered.
  EXPECT_EQ(arena.screens().back(),
            "⚔ Ann hit Brute for a total of 50.0 damage (Brute's remaining hitpoints: 120.0)\n"
            "Ann stole 5.0 life from Brute. >");
  // A tenth of 50 is added to the full 45 without a cap, unlike a potion, which stops at the
  // maximum.
  EXPECT_EQ(arena.hero().hitpoints, Number(50.0));
  EXPECT_GT(arena.hero().hitpoints, arena.hero().get_max_hp());
}

TEST(FightTest, FirstBlowThatKillsEndsTheTurn) {
  Arena arena;                              // 25 hitpoints
  give(arena.game, "Morning star", RHand);  // damage 60 in all
  arena.hero().inventory[LHand] = std::string("(Morning star)");
  // One pause and one set of draws are enough, as the Brute is dead before its turn: 25 - 60 =
  // -35, which is shown as it is and not raised to 0.
  arena.play(lines({approach, {"h", ""}}), plain_blow());

  EXPECT_EQ(from(arena.screens(), "⚔")[0],
            "⚔ Ann hit Brute for a total of 60.0 damage (Brute's remaining hitpoints: -35.0) >\n");
  EXPECT_EQ(arena.hero().hitpoints, Number(45));
  // A turn counts even when only one of the two fighters got to strike.
  EXPECT_EQ(arena.game.state.fights_dict.at(0)->turns, 1);
}

// A fight fled from gives its record to the next; a fight that ends in a death keeps its own.
TEST(FightTest, SerialNumbersAcrossAFlightAndADeath) {
  Arena arena(1, 1, 1, 0);  // worth no experience: no level-up on the way
  give(arena.game, "Morning star", RHand);
  arena.hero().inventory[LHand] = std::string("(Morning star)");
  // The Brute is dead by the third fight, so another enemy waits on the East side, where
  // `play_from` sends the hero.
  auto* second = arena.game.world->add_being(std::make_unique<Creature>(
      "Second", "Unknown", 1, 1, 1, "Guard", 0, "", "Another brute.", 100, "It growls too."));
  arena.game.world->room(room::armory).events[Side::East] = {second};
  WorldInfo& world = arena.game.state;

  // The three fights get the serial numbers 0, 1 and 1, which match the number of records in
  // `fights_dict` before each begins, and the keys 0, 0 and 1, which match `fights_count`. After a
  // flight the two differ: one record is there, but the count is still 0.
  arena.play(lines({approach, {"f", ""}}));
  EXPECT_EQ(world.fights_dict.at(0)->serialnumber, 0);

  arena.play(lines({approach, {"h", "", "", "", ""}}), plain_blow());
  EXPECT_EQ(world.fights_count, 1);
  EXPECT_EQ(world.fights_dict.at(0)->serialnumber, 1);
  // The notice and then the room: with no experience to gain there is no choice of attribute
  // points in between.
  EXPECT_THAT(from(arena.screens(), "You did not level up."), ::testing::SizeIs(2));

  arena.play_from(next::Explore{Side::East}, approach);
  EXPECT_EQ(world.fights_dict.size(), 2u);
  EXPECT_EQ(world.fights_dict.at(1), world.active_fight);
  EXPECT_EQ(world.active_fight->serialnumber, 1);
}

TEST(FightTest, TheHeroStrikesFirstUnlessTheEnemyIsStrictlyFaster) {
  Arena arena(1, 5, 5);  // initiative 1.0, as the hero's
  Creature& hero = arena.hero();
  // The enemy is passed first on purpose: with equal initiative the hero still becomes
  // `fighter_one`, whatever the order of the arguments.
  const FightInstance equal(&arena.enemy, &hero, &arena.game.room(), 0);
  EXPECT_EQ(equal.fighter_one, &hero);
  EXPECT_EQ(equal.fighter_two, &arena.enemy);

  // The figures here fit a tenth of agility plus intelligence: (5 + 5) / 10 = 1.0 for the hero
  // against (5 + 6) / 10 = 1.1 now.
  arena.enemy.intelligence = 6;  // 1.1
  const FightInstance faster(&arena.enemy, &hero, &arena.game.room(), 0);
  EXPECT_EQ(faster.fighter_one, &arena.enemy);
  EXPECT_EQ(faster.fighters[0], &arena.enemy);
  EXPECT_EQ(faster.fighters[1], &hero);

  // Settled once: what changes later does not change the order.
  arena.enemy.intelligence = 1;
  EXPECT_EQ(faster.fighter_one, &arena.enemy);
}

TEST(FightScreenTest, InventoryAndBackWithAPotionDrunkMidFight) {
  Arena arena(2, 2, 1);
  give(arena.game, "Small healing potion", Carry1);
  // One round, then the inventory, where 9 opens Carry 1 and `U` drinks the potion; `F` returns to
  // the fight, `x` is refused, and a second round follows. Only the two rounds need draws.
  arena.play(lines({approach, {"h", "", "", "i", "9", "U", "", "F", "x", "", "h", "", ""}}),
             plain_blows(4));

  const auto screens = from(arena.screens(), "--------Inventory--------");
  EXPECT_THAT(screens[0], ::testing::EndsWith("(M) Main menu\n(F) Fight menu\n\n\nCommand: 9\n"));
  // The Brute's blow of 4 left 41, and the potion's 40 is capped at the maximum of 45.
  EXPECT_THAT(from(screens, "You used Small healing potion.")[0],
              HasSubstr("Your HP is now 45.0 (of 45)."));
  // This searches the screens already cut at the inventory, so it finds the fight menu after the
  // return and not the one from the first round.
  const auto back = from(screens, "-Fight menu-");
  EXPECT_EQ(back[0],
            "-Fight menu-\n--------------\n(H) Hit enemy\n(I) Inventory\n(F) Flee\n\nCommand: x\n");
  EXPECT_EQ(back[1], "That's not a valid command.\n>\n");
  EXPECT_THAT(back[2], StartsWith("-Fight menu-\n"));
  EXPECT_THAT(back[3], StartsWith("⚔ Ann hit Brute for a total of 10.0 damage (Brute's remaining "
                                  "hitpoints: 10.0) >\n"));
  // Opening the inventory, drinking and the refused command cost no turn.
  EXPECT_EQ(arena.game.state.fights_dict.at(0)->turns, 2);
}

TEST(FightScreenTest, NumbersAndLettersAlike) {
  for (const std::string hit : {"h", "H", "1"}) {
    Arena arena;
    arena.play(lines({approach, {hit, "", ""}}), plain_blows(2));
    // The record is in `fights_dict` from the start of the fight, so its turns can be read while
    // the fight is still going on.
    EXPECT_EQ(arena.game.state.fights_dict.at(0)->turns, 1) << hit;
  }
  for (const std::string inventory : {"i", "I", "2"}) {
    Arena arena;
    arena.play(lines({approach, {inventory}}));
    EXPECT_THAT(arena.screens().back(), StartsWith("--------Inventory--------\n")) << inventory;
  }
  for (const std::string run : {"f", "F", "3"}) {
    Arena arena;
    arena.play(lines({approach, {run, ""}}));
    EXPECT_EQ(arena.game.state.active_fight, nullptr) << run;
    EXPECT_THAT(arena.screens().back(), StartsWith("+Armory+\n")) << run;
  }
}

// One whole fight, screen by screen, as the player sees it: an ordinary blow, a spread that
// rounds a tie to the even neighbour, a critical blow, a block and the killing blow.
TEST(FightTest, FullTranscript) {
  // By blow: 10 leaves 30; 5 × 0.95 = 4.75 shows as 4.8 and leaves Ann 40.2; a critical roll of 1
  // doubles 10 × 1.05 to 21 and leaves 9; a block roll of 0 stops the Brute's blow, although Ann
  // has no shield; the last 10 leaves -1.
  Arena arena(4, 1, 1, 40);  // 40 hitpoints, damage 5
  arena.play(lines({approach, {"h", "", "", "h", "", "", "h", "", "", "", ""}}),
             {100, 1.0, 100, 100, 0.95, 100, 1, 1.05, 100, 100, 1.0, 0, 100, 1.0, 100});

  EXPECT_EQ(arena.session.console.transcript(),
            "<clear>\n"
            "The brute growls.\n"
            ">\n"
            "<clear>\n"
            "You approach Brute (level: 1)\n"
            "\n"
            "Do you engage in a fight?\n"
            "\n"
            "(Y) Yes, fight!\n"
            "(N) No, back away.\n"
            "\n"
            "Command: y\n"
            "<clear>\n"
            "<clear>\n"
            "-Fight menu-\n"
            "--------------\n"
            "(H) Hit enemy\n"
            "(I) Inventory\n"
            "(F) Flee\n"
            "\n"
            "Command: h\n"
            "<clear>\n"
            "⚔ Ann hit Brute for a total of 10.0 damage (Brute's remaining hitpoints: 30.0) >\n"
            "⚔ Brute hit Ann for a total of 4.8 damage (Ann's remaining hitpoints: 40.2) >\n"
            "<clear>\n"
            "-Fight menu-\n"
            "--------------\n"
            "(H) Hit enemy\n"
            "(I) Inventory\n"
            "(F) Flee\n"
            "\n"
            "Command: h\n"
            "<clear>\n"
            "⚔ Ann hit Brute for a total of 21.0 damage (Brute's remaining hitpoints: 9.0) >\n"
            "⛨ Ann managed to completely block an attack from Brute (Ann's remaining hitpoints: "
            "40.2). >\n"
            "<clear>\n"
            "-Fight menu-\n"
            "--------------\n"
            "(H) Hit enemy\n"
            "(I) Inventory\n"
            "(F) Flee\n"
            "\n"
            "Command: h\n"
            "<clear>\n"
            "⚔ Ann hit Brute for a total of 10.0 damage (Brute's remaining hitpoints: -1.0) >\n"
            "<clear>\n"
            "Brute died. Ann is victorious!\n"
            ">\n"
            "<clear>\n"
            "----Fight summary----\n"
            "Fight serialnumber: 0\n"
            "Winner: Ann\n"
            "Looser: Brute\n"
            "Turns: 3\n"
            "---------------------\n"
            ">\n"
            "<clear>\n"
            "You did not level up.\n"
            ">\n"
            "<clear>\n"
            "+Armory+\n"
            "--------------\n"
            "(L) Look around\n"
            "(1) Explore north\n"
            "(2) Explore west (current location)\n"
            "(3) Explore east\n"
            "(4) Explore south\n"
            "\n"
            "(I) Inventory\n"
            "(W) Worship\n"
            "(S) Status\n"
            "(P) Map\n"
            "(R) Room text\n"
            "-------------\n"
            "(O) Options\n"
            "\n"
            "Command: ");
  EXPECT_EQ(arena.hero().experience, Number(60.0));  // 40 + half of 40
}

// Input that runs out at a pause of the fight leaves the game as its screens had shown it so far:
// what a game reads at its end (the hero's hitpoints, the fight going on, the experience) is what
// the player saw.
TEST(FightTest, InputThatRunsOutAtABlowLeavesTheNextUnstruck) {
  Arena arena;
  arena.play(lines({approach, {"h"}}), plain_blow());

  EXPECT_EQ(arena.enemy.hitpoints, Number(15));
  EXPECT_EQ(arena.hero().hitpoints, Number(45));
  EXPECT_NE(arena.game.state.active_fight, nullptr);
}

struct EndingStop {
  const char* name;
  int pauses;  // of the ending that were answered
  bool recorded, closed, laid_down, rewarded;
};

const EndingStop ending_stops[] = {
    {"AtTheDeath", 0, false, false, false, false},
    {"AtTheSummary", 1, true, false, false, false},
    {"AtTheDroppedItems", 2, true, true, true, false},
    {"AtTheLevelUp", 3, true, true, true, true},
};

class FightEndingStopTest : public ::testing::TestWithParam<EndingStop> {};

TEST_P(FightEndingStopTest, TheEndingStandsAsFarAsItWasShown) {
  const EndingStop& stop = GetParam();
  Arena arena;
  arena.enemy.inventory[RHand] = &find_item(arena.game, "Old blanket");
  std::vector<std::string> input = lines({approach, {"h", "", "", "h", "", "", "h", ""}});
  input.insert(input.end(), stop.pauses, "");
  arena.play(input, plain_blows(5));

  const WorldInfo& world = arena.game.state;
  EXPECT_EQ(world.fights_dict.at(0)->winner.has_value(), stop.recorded);
  EXPECT_EQ(world.active_fight == nullptr, stop.closed);
  EXPECT_EQ(world.fights_count, stop.closed ? 1 : 0);
  EXPECT_EQ(arena.enemy.status == Life::Dead, stop.laid_down);
  EXPECT_EQ(arena.hero().experience, stop.rewarded ? Number(112.5) : Number(0));
}

INSTANTIATE_TEST_SUITE_P(Stops, FightEndingStopTest, ::testing::ValuesIn(ending_stops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cellbound::testing
