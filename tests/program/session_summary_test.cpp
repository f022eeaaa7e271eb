#include "program/session_summary.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "program/play_observers.hpp"
#include "support/program.hpp"
#include "support/scripted_console.hpp"
#include "support/session.hpp"
#include "support/terminal_session.hpp"
#include "support/test_files.hpp"
#include "support/working_directory.hpp"

// (A namespace of its own: the tests are compiled in batches, and their neighbours name some of
// the same landmarks of seed 1's game.)
namespace cellbound::summary_tests {
namespace {

namespace fs = std::filesystem;
using testing::count_of;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::seed_one_typed;
using testing::TerminalSession;
using testing::whole_file;
using namespace std::chrono_literals;

TEST(SessionSummary, TimePlayedReadsInTheLargestUnitsThatSayIt) {
  const std::vector<std::pair<std::chrono::seconds, std::string>> cases = {
      {0s, "0 s"},           {59s, "59 s"},           {60s, "1 min 00 s"},
      {725s, "12 min 05 s"}, {3599s, "59 min 59 s"},  {3600s, "1 h 00 min"},
      {7659s, "2 h 07 min"}, {90000s, "25 h 00 min"},
  };
  for (const auto& [played, text] : cases) EXPECT_EQ(played_text(played), text) << played.count();
}

TEST(SessionSummary, ItsLinesGiveEveryFigure) {
  SessionFigures figures;
  figures.played = 725s;
  figures.lines_typed = 143;
  figures.rooms_seen = 9;
  figures.fights_won = 4;
  figures.fights_fled = 1;
  figures.deaths_taken_back = 2;
  figures.level = 3;
  figures.experience = Number(450);
  EXPECT_THAT(summary_lines(figures),
              ElementsAre("----Your game----", "Time played: 12 min 05 s", "Lines typed: 143",
                          "Rooms seen: 9 of 17", "Fights won: 4, fled: 1", "Deaths taken back: 2",
                          "Level: 3, experience: 450", "------------------"));
}

// The tally counts what the game tells it through the program's observers, beside the keeper.
TEST(SessionSummary, TheTallyCountsWhatTheGameTellsItAndKeepsRoomsSeenThroughUndoAndLoads) {
  testing::Session session;
  Game& game = session.game;
  std::size_t typed = 0;
  const auto started = SessionTally::Clock::now();
  SessionTally tally([&typed] { return typed; }, started);
  PlayObservers observers(nullptr, &tally);
  PlayObserver& told = observers;

  game.visited.r[room::cell - 1] = true;
  told.room_shown(game);
  game.visited.r[room::hallway - 1] = true;
  told.room_shown(game);
  // Undone, or another game loaded: the rooms seen stay seen, and the other game's count too.
  game.visited = VisitedFlags{};
  game.visited.r[room::armory - 1] = true;
  told.game_loaded(game);
  for (int i = 0; i < 3; ++i) told.fight_won();
  told.fight_fled();
  told.death_taken_back();
  told.death_taken_back();
  typed = 42;
  game.hero().experience = Number(650);

  SessionFigures figures = tally.figures(game, started + 125s);
  EXPECT_EQ(figures.played, 125s);
  EXPECT_EQ(figures.lines_typed, 42U);
  EXPECT_EQ(figures.rooms_seen, 3);
  EXPECT_EQ(figures.fights_won, 3);
  EXPECT_EQ(figures.fights_fled, 1);
  EXPECT_EQ(figures.deaths_taken_back, 2);
  EXPECT_EQ(figures.level, game.hero().level());
  EXPECT_EQ(figures.experience, Number(650));
  game.hero().experience = Number::real(112.5);
  EXPECT_EQ(tally.figures(game, started).experience, Number(112));  // as the status sheet shows it

  // The Wheel has no room screen: the ending shows it.
  told.game_completed();
  EXPECT_EQ(tally.figures(game, started).rooms_seen, 4);
}

// The distinct rooms whose room screens a text shows ("+Nursery+" on a line of its own).
std::size_t rooms_shown(const std::string& text) {
  static const std::regex heading(R"(\+([A-Z][^+\r\n]*)\+\r?\n)");
  std::set<std::string> rooms;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), heading);
       it != std::sregex_iterator(); ++it) {
    rooms.insert((*it)[1]);
  }
  return rooms.size();
}

// What a status screen says after its label ("Experience: \t\t650").
std::string status_value(const std::string& shown, const std::string& label) {
  const std::size_t at = shown.rfind(label);
  if (at == std::string::npos) return "not shown";
  const std::size_t from = shown.find_first_not_of('\t', at + label.size());
  return shown.substr(from, shown.find('\r', from) - from);
}

// The summary's lines as a terminal shows them, from its heading to its last rule.
std::string summary_shown(const std::string& shown) {
  const std::size_t from = shown.rfind("----Your game----");
  if (from == std::string::npos) return "no summary";
  return shown.substr(from, shown.find("------------------\r\n", from) + 20 - from);
}

struct SummaryAtATerminal : ::testing::Test {
  testing::WorkingDirectory here;
  fs::path transcript = here.path / "game.txt";
};

// Seed 1's moves to the Nursery, where Wilhelm is engaged; a round, then away.
const std::string to_a_fight_fled = seed_one_typed(182) + "h\n\n\nf\n\n";

TEST_F(SummaryAtATerminal, QuittingSumsUpTheSessionBelowTheLastScreenAndInTheTranscript) {
  TerminalSession session({"--seed", "1", "--transcript", transcript.string()});
  const std::string typed = to_a_fight_fled + "s\n\no\nq\ny\n";
  session.type(typed);
  ASSERT_TRUE(session.wait_for("Are you sure you want to quit the game?"));
  ASSERT_TRUE(session.wait_for("------------------\r\n"));
  EXPECT_EQ(session.wait(), 0);
  const std::string& shown = session.shown();
  const std::string expected = fmt::format(
      "----Your game----\r\n"
      "Time played: {}\r\n"
      "Lines typed: {}\r\n"
      "Rooms seen: {} of 17\r\n"
      "Fights won: {}, fled: 1\r\n"
      "Deaths taken back: 0\r\n"
      "Level: {}, experience: {}\r\n"
      "------------------\r\n",
      status_value(shown, "Time played: "), count_of(typed, "\n"), rooms_shown(shown),
      count_of(shown, "Ann is victorious!"), status_value(shown, "Current level: "),
      status_value(shown, "Experience: "));
  EXPECT_EQ(summary_shown(shown), expected);
  EXPECT_THAT(status_value(shown, "Time played: "), ::testing::MatchesRegex("[0-9]+ s"));
  // Below the last screen: a blank line under the answer the terminal shows, then the summary.
  EXPECT_THAT(shown, HasSubstr("(Y/N)\r\n\r\nCommand: \r\n----Your game----"));

  // The transcript ends with the same lines.
  std::string lines = expected;
  std::erase(lines, '\r');
  EXPECT_THAT(whole_file(transcript), EndsWith("Command: y\n\n" + lines));
}

TEST_F(SummaryAtATerminal, TheEndingSumsUpTheWholeGame) {
  TerminalSession session({"--seed", "1"});
  const std::vector<std::string> moves = testing::seed_one_moves();
  session.type(seed_one_typed(moves.size()));
  ASSERT_TRUE(session.wait_for("You have completed the game. Congratulations!"));
  ASSERT_TRUE(session.wait_for("------------------\r\n"));
  EXPECT_EQ(session.wait(), 0);
  const std::string screens = testing::test_file("whole_game/whole_game_seed1_screens.txt");
  const std::string summary = summary_shown(session.shown());
  EXPECT_THAT(summary, HasSubstr(fmt::format("\r\nLines typed: {}\r\n", moves.size())));
  // Every room whose screen was drawn, and the Wheel, which the ending shows instead.
  EXPECT_THAT(summary,
              HasSubstr(fmt::format("\r\nRooms seen: {} of 17\r\n", rooms_shown(screens) + 1)));
  EXPECT_THAT(summary, HasSubstr(fmt::format("\r\nFights won: {}, fled: {}\r\n",
                                             count_of(screens, "Ann is victorious!"),
                                             count_of(screens, "You manage to escape"))));
}

TEST_F(SummaryAtATerminal, ADeathSumsUpTheSessionToo) {
  TerminalSession session({"--seed", "1"});
  // Wilhelm wins the fourth round, with nothing drunk between.
  session.type(seed_one_typed(179) + "2\n\ny\nh\n\n\nh\n\n\nh\n\n\nh\n");
  ASSERT_TRUE(session.wait_for(">"));
  for (int pause = 0; pause < 12 && session.shown().find("You died") == std::string::npos;
       ++pause) {
    session.type("\n");
    ASSERT_TRUE(session.wait_for(">"));
  }
  session.type("\x04");  // whatever the game asks after the death
  ASSERT_TRUE(session.wait_for("----Your game----"));
  ASSERT_TRUE(session.wait_for("Fights won: 1, fled: 0\r\n"));
  EXPECT_THAT(session.shown(), HasSubstr("Wilhelm is victorious!"));
  EXPECT_EQ(session.wait(), 0);
}

// A script's game and its transcript end as they always have.
TEST_F(SummaryAtATerminal, PipedPlayPrintsNoSummaryAnywhere) {
  const testing::Outcome piped = testing::run_game(
      {"--seed", "1", "--transcript", transcript.string()}, to_a_fight_fled + "o\nq\ny\n");
  EXPECT_EQ(piped.status, 0);
  EXPECT_THAT(piped.out, EndsWith("Are you sure you want to quit the game? (Y/N)\n\nCommand: "));
  EXPECT_THAT(whole_file(transcript), Not(HasSubstr("Your game")));
}

}  // namespace
}  // namespace cellbound::summary_tests
