/*
 * Runs the options and help screens against scripted input and compares what they print, character
 * for character, and which screen they hand over to. ScreenRun does the driving: it feeds the
 * typed lines, shows one screen and keeps the printed screens, so screens[0] is the menu with the
 * typed command echoed behind it and screens[1] the answer. The parameterised suites take their
 * inputs and expected texts from case tables further down. A session can serve several runs in a
 * row, because each run drops the screens of the one before.
 */
#include "screens/world/options_screen.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session.hpp"

namespace cellbound::testing {
namespace {

using ::testing::ElementsAreArray;

// This prompt ends in "Command:" without a blank, while the help menu and the quit question end in
// "Command: " with one. The comparisons are exact, so the difference has to stay.
constexpr const char* options_menu =
    "------Options------\n(1) Return to game\n(S) Save game\n(L) Load game\n(H) Help\n"
    "------------\n(Q) Quit\n\nCommand:";
constexpr const char* help_menu =
    "------Help------\n(1) Explanations\n(2) Hints\n---------\n(B) Back\n\nCommand: ";
constexpr const char* quit_question = "Are you sure you want to quit the game? (Y/N)\n\nCommand: ";
// The ">" is the pause's prompt and the line break after it is the echo of the empty line that
// answers it. This is why cases expecting this text feed an extra "".
constexpr const char* refused = "That's not a valid command.\n>\n";

// Shows one screen with these lines and keeps what it printed after its own first clear.
struct ScreenRun {
  // The lines are taken by value, so moving them into the console empties only this copy. The
  // caller's c.lines stays whole and is read again for the expected echo.
  template <typename Screen>
  ScreenRun(Session& session, const Screen& screen, std::vector<std::string> lines) {
    for (auto& line : lines) session.console.feed(std::move(line));
    // Must come before show(): a reused session still holds the screens of its previous run, which
    // would shift the indices the tests use.
    session.console.forget_screens();
    next = show(session.game, screen);
    // Skips the first entry, which precedes the screen's own first clear. This relies on
    // session.screens() holding at least one entry after show().
    screens.assign(session.screens().begin() + 1, session.screens().end());
  }
  Next next;
  std::vector<std::string> screens;
};

template <typename Screen>
bool is(const Next& next) {
  return std::holds_alternative<Screen>(next);
}

struct OptionsCase {
  const char* name;
  std::vector<std::string> lines;
  // Position of the expected alternative in the Next variant. It tells which screen follows, not
  // what that screen carries.
  std::size_t next_index;
  std::vector<std::string> after_menu;  // the screens after the options menu
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class OptionsScreenTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsScreenTest, LeadsWhereTheCommandSays) {
  const OptionsCase& c = GetParam();
  Session session;
  const ScreenRun run(session, next::Options{}, c.lines);

  EXPECT_EQ(run.next.index(), c.next_index);
  // Stops the test here if nothing was printed, since the next lines read screens[0] and step past
  // it.
  ASSERT_FALSE(run.screens.empty());
  EXPECT_EQ(run.screens[0], std::string(options_menu) + c.lines[0] + "\n");
  // The parentheses matter: with braces the vector would hold the two iterators instead of the
  // screens between them.
  EXPECT_THAT(std::vector(run.screens.begin() + 1, run.screens.end()),
              ElementsAreArray(c.after_menu));
}

// Worked out at compile time from a default-constructed Screen, so the case table follows the
// variant if its alternatives are reordered.
template <typename Screen>
constexpr std::size_t index_of = Next(Screen{}).index();

std::string asked(const char* answer) { return std::string(quit_question) + answer + "\n"; }

// A final "" is the blank screen left by a last clear; Help expects none. QuitEmpty shows the
// longest path: "q" opens the question, the first "" is refused, the second "" answers the pause,
// and the options come back. QuitNo needs no third line because a valid "no" brings no pause.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsScreenTest,
    ::testing::Values(
        OptionsCase{"ReturnToGame", {"1"}, index_of<next::Room>, {""}},
        OptionsCase{"Save", {"S"}, index_of<next::Save>, {""}},
        OptionsCase{"Load", {"l"}, index_of<next::Load>, {""}},
        OptionsCase{"Help", {"H"}, index_of<next::Help>, {}},
        OptionsCase{"QuitYes", {"q", "Yes"}, index_of<next::Exit>, {asked("Yes")}},
        OptionsCase{"QuitY", {"Q", "y"}, index_of<next::Exit>, {asked("y")}},
        OptionsCase{"QuitQuit", {"q", "QUIT"}, index_of<next::Exit>, {asked("QUIT")}},
        OptionsCase{"QuitNo", {"q", "N"}, index_of<next::Options>, {asked("N"), ""}},
        OptionsCase{"QuitNoWord", {"q", "no"}, index_of<next::Options>, {asked("no"), ""}},
        OptionsCase{"QuitEmpty", {"q", "", ""}, index_of<next::Options>, {asked(""), refused, ""}},
        OptionsCase{"Invalid", {"x", ""}, index_of<next::Options>, {refused, ""}},
        OptionsCase{"NotTrimmed", {" 1", ""}, index_of<next::Options>, {refused, ""}},
        // The menu's dividers are lines without a command: neither an empty line nor the dashes
        // choose one.
        OptionsCase{"Empty", {"", ""}, index_of<next::Options>, {refused, ""}},
        OptionsCase{"Divider", {"------------", ""}, index_of<next::Options>, {refused, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsScreenLeverTest, ShowsThePositionsInLeverOrder) {
  Session session;
  // The command works although the menu text doesn't list it, and in capitals as well as in small
  // letters.
  ScreenRun run(session, next::Options{}, {"LEVER", ""});
  EXPECT_TRUE(is<next::Options>(run.next));
  EXPECT_EQ(run.screens[1],
            "Levers of the Mechanum:\n"
            "{'One': 'Down', 'Two': 'Down', 'Three': 'Down', 'Four': 'Down'}\n>\n");

  // Four different positions, so that any two levers swapped in the output would show up.
  session.game.world->prisoners_mech->lever_pos = {"Up", "Left", "Down", "Right"};
  run = ScreenRun(session, next::Options{}, {"lever", ""});
  EXPECT_EQ(run.screens[1],
            "Levers of the Mechanum:\n"
            "{'One': 'Up', 'Two': 'Left', 'Three': 'Down', 'Four': 'Right'}\n>\n");
}

TEST(OptionsScreenReturnTest, GoesBackToTheCurrentRoom) {
  Session session;
  session.game.state.active_room = &session.game.world->room(room::hallway);
  const ScreenRun run(session, next::Options{}, {"1"});
  // std::get throws if the next screen is not a Room, which GoogleTest reports as a failure of
  // this test.
  EXPECT_EQ(std::get<next::Room>(run.next).code, room::hallway);
}

TEST(HelpScreenTest, BackRefusalAndExplanations) {
  Session session;
  ScreenRun run(session, next::Help{}, {"B"});
  // Comparing the whole list also proves that going back prints nothing after the menu, not even a
  // blank screen.
  EXPECT_EQ(run.screens, std::vector<std::string>{std::string(help_menu) + "B\n"});
  EXPECT_TRUE(is<next::Options>(run.next));

  run = ScreenRun(session, next::Help{}, {"3", ""});
  EXPECT_EQ(run.screens[1], refused);
  EXPECT_TRUE(is<next::Help>(run.next));

  run = ScreenRun(session, next::Help{}, {"1", ""});
  EXPECT_TRUE(is<next::Help>(run.next));
  EXPECT_EQ(run.screens[1],
            "----Explanations----\n"
            "Base damage\t - Your damage as a function of factors like strength, agility and "
            "equipped items.\n"
            "Base armor\t - Your armor as a function equipped items.\n"
            "Critical strike\t - (Crit) The probability of landing an extra effective blow on your "
            "enemy. Increases with every point of agility and by equipping certain items.\n"
            "Initiative\t - This value determines who gets to strike the first blow in a fight. "
            "You get a higher initiative by increasing agility and intelligence.\n"
            "Strength\t - A higher value increases damage and carrying capacity.\n"
            "Agility\t\t - A higher value increases crit, damage and initiative.\n"
            "Intelligence\t - A higher value increases initiative and quality of magic "
            "imbuement.\n"
            "Experience\t - A measure of your progress. When reaching certain levels of "
            "experience you level up and get to increase some attributes.\n"
            "--------------------\n"
            "Version 1.3\n>\n");
}

struct HintsCase {
  // Codes of the rooms to mark as seen, in the order of marking. That order need not be the order
  // of the expected hints.
  std::vector<std::int64_t> visited_codes;
  std::string lines;  // below the Cell's line
};

class HintsPageTest : public ::testing::TestWithParam<HintsCase> {};

TEST_P(HintsPageTest, ShowsTheHintsOfTheVisitedRooms) {
  Session session;
  for (const std::int64_t code : GetParam().visited_codes) {
    session.game.visited.setDiscovery(session.game.world->room(code));
  }
  const ScreenRun run(session, next::Help{}, {"2", ""});
  EXPECT_TRUE(is<next::Help>(run.next));
  // The Cell's hint is expected in each case, even when no room has been marked as seen.
  EXPECT_EQ(run.screens[1],
            "----Hints----\n"
            "Cell: Can you find something with which to break the lock?\n" +
                GetParam().lines + ">\n");
}

constexpr const char* hallway_hint = "Hallway: The mural holds the truth.\n";
constexpr const char* mechanum_hint =
    "Mechanum: Perhaps an old inmate is trying to tell you something...\n";
constexpr const char* wilhelm_hint = "Wilhelms quarters: How well do you know your alphabet?\n";
constexpr const char* riddle_hint =
    "Riddle: In the middle of the pyramide is the center of the problem. But something hidden "
    "is also increasing.\n";

// The second case marks rooms that add no hint of their own. The third marks the Riddle before the
// Hallway yet expects the Hallway's hint first, so the page has an order of its own.
INSTANTIATE_TEST_SUITE_P(
    Help, HintsPageTest,
    ::testing::Values(
        HintsCase{{}, ""},
        HintsCase{{room::cell, room::long_gone, room::stash, room::armory, room::yard,
                   room::sanctuary, room::corridor, room::nursery, room::elfrides_quarters,
                   room::hunger, room::the_stance, room::siegfrieds_quarters},
                  ""},
        HintsCase{{room::riddle, room::hallway}, std::string(hallway_hint) + riddle_hint},
        HintsCase{{room::hallway, room::mechanum, room::wilhelms_quarters, room::riddle},
                  std::string(hallway_hint) + mechanum_hint + wilhelm_hint + riddle_hint}),
    [](const auto& info) {
      // Builds a unique name from letters and digits, as GoogleTest requires: codes 4 and 7 would
      // give "VisitedRoom4Room7". The "Room" between the codes keeps 1, 12 apart from 11, 2.
      std::string name = "Visited";
      for (const std::int64_t code : info.param.visited_codes) {
        name += "Room" + std::to_string(code);
      }
      return info.param.visited_codes.empty() ? std::string("NothingVisited") : name;
    });

}  // namespace
}  // namespace cellbound::testing
