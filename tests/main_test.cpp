// The real program, run as a player or a script would run it: input from a file, output into a
// pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "core/command_line.hpp"
#include "support/program.hpp"

namespace cellbound {
namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using testing::Outcome;
using testing::run_game;
using ::testing::StartsWith;

TEST(ProgramTest, IntoAPipeTheTranscriptIsPlainTextWithAFormFeedForEachClear) {
  // Name, the Cell's text, then the options screen and quitting.
  const Outcome outcome = run_game({}, "Ann\n\no\nq\ny\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(outcome.out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(outcome.out,
              StartsWith("\fYour name:\n>\f" + std::string(texts::cell) + "\n>\f+Cell+\n"));
  EXPECT_THAT(outcome.out,
              EndsWith("\fAre you sure you want to quit the game? (Y/N)\n\nCommand: "));
}

TEST(ProgramTest, APipeClosedEarlyEndsTheGameWithStatusZero) {
  std::string input = "Ann\n\n";
  for (int i = 0; i < 20000; ++i) input += "l\n\n";  // look around, again and again
  const Outcome outcome = run_game({}, input, 100);
  EXPECT_EQ(outcome.out.size(), 100u);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
}

TEST(ProgramTest, HelpShowsTheUsageAndStartsNoGame) {
  for (const char* flag : {"--help", "-h"}) {
    const Outcome outcome = run_game({flag}, "Ann\n");
    EXPECT_EQ(outcome.status, 0) << flag;
    EXPECT_EQ(outcome.out, usage()) << flag;
    EXPECT_THAT(outcome.out, HasSubstr("--version")) << flag;
    EXPECT_THAT(outcome.out, HasSubstr("Saved games")) << flag;
    EXPECT_EQ(outcome.err, "") << flag;
  }
}

TEST(ProgramTest, VersionPrintsTheNameAndTheVersion) {
  const Outcome outcome = run_game({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, MatchesRegex("cellbound [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_EQ(outcome.err, "");
}

// What a command prints on standard output and standard error together.
std::string command_output(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  pclose(pipe);
  return output;
}

// The manual page as a reader sees it: plain text, without bold or underline.
std::string rendered_manual_page() {
  return command_output("groff -man -Tascii -P-cbou '" + std::string(CELLBOUND_MANUAL_PAGE) + "'");
}

TEST(ManualPageTest, RendersWithoutWarningsOnATerminalAndInPlainText) {
  for (const char* device : {"utf8", "ascii", "ps"}) {
    SCOPED_TRACE(device);
    EXPECT_THAT(command_output(std::string("groff -man -ww -z -T") + device + " '" +
                               CELLBOUND_MANUAL_PAGE + "'"),
                IsEmpty());
  }
}

TEST(ManualPageTest, NamesTheVersionEveryOptionAndEveryRoomScreenCommand) {
  const std::string page = rendered_manual_page();
  EXPECT_THAT(page, HasSubstr(version_line()));
  const std::string options = page.substr(page.find("\nOPTIONS\n"));
  const std::string usage_text = usage();
  // Flags stand after a blank, a bracket or a bar: "[--seed N]", "  -h, --help".
  const std::regex flag("(?:^|[ \\[|])(--?[a-z]+)");
  std::set<std::string> flags;
  for (auto it = std::sregex_iterator(usage_text.begin(), usage_text.end(), flag);
       it != std::sregex_iterator(); ++it) {
    flags.insert((*it)[1]);
  }
  EXPECT_THAT(flags, ::testing::IsSupersetOf({"--seed", "--help", "-h", "--version"}));
  for (const std::string& name : flags) EXPECT_THAT(options, HasSubstr(name)) << name;
  // The commands the room screen offers, as the game shows them.
  const Outcome game = run_game({}, "Ann\n\n");
  const std::string room_screen = game.out.substr(game.out.rfind('\f'));
  const std::string how_to_play = page.substr(page.find("\nHOW TO PLAY\n"));
  const std::regex command("\\(([A-Z1-9])\\)");
  std::set<std::string> commands;
  for (auto it = std::sregex_iterator(room_screen.begin(), room_screen.end(), command);
       it != std::sregex_iterator(); ++it) {
    commands.insert((*it)[1]);
  }
  ASSERT_GE(commands.size(), 8u);
  for (const std::string& letter : commands) {
    if (letter >= "1" && letter <= "4") continue;  // the sides, together as "1 to 4"
    EXPECT_THAT(how_to_play, ContainsRegex("\n +" + letter + " +[A-Z]")) << letter;
  }
  EXPECT_THAT(how_to_play, ContainsRegex("\n +1 to 4 +[A-Z]"));
  // Where saved games go, as the game itself says.
  EXPECT_THAT(page, ContainsRegex("FILES\n +Saved games/"));
  EXPECT_THAT(page, HasSubstr("working directory"));
}

TEST(ProgramTest, AnUnknownFlagIsAnErrorWithTheUsage) {
  const Outcome outcome = run_game({"--sneed"}, "Ann\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "cellbound: unknown option '--sneed'\n\n" + usage());
}

}  // namespace
}  // namespace cellbound
