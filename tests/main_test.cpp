// The real program, run as a player or a script would run it: input from a file, output into a
// pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "core/random.hpp"
#include "program/command_line.hpp"
#include "program/play.hpp"
#include "support/lines.hpp"
#include "support/program.hpp"
#include "support/scripted_console.hpp"
#include "support/working_directory.hpp"
#include "world/game.hpp"

namespace cellbound {
namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using testing::Outcome;
using testing::Output;
using testing::run_game;
using ::testing::StartsWith;

// A file of the tests, whole, by its path from this folder.
std::string test_file(const std::string& name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The moves that win the whole game with seed 1.
std::string whole_game_seed1_moves() { return test_file("whole_game/whole_game_seed1_moves.txt"); }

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

// Output that cannot be written: a reader that has gone is no fault, and the program ends
// quietly; anything else is told on standard error with status 74, whatever was asked.
struct OutputCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  Output output;
  int status;
  std::string errors;
};

TEST(ProgramTest, OutputThatCannotBeWrittenEndsQuietlyOnlyForAGoneReader) {
  const std::string full_disk = "cellbound: cannot write the output: No space left on device\n";
  const std::string game = "Ann\n\no\nq\ny\n";
  const OutputCase cases[] = {
      {"HelpIntoAClosedPipe", {"--help"}, "", Output::ClosedPipe, 0, ""},
      {"VersionIntoAClosedPipe", {"--version"}, "", Output::ClosedPipe, 0, ""},
      {"GameIntoAClosedPipe", {}, game, Output::ClosedPipe, 0, ""},
      {"HelpOnAFullDisk", {"--help"}, "", Output::FullDisk, 74, full_disk},
      {"VersionOnAFullDisk", {"--version"}, "", Output::FullDisk, 74, full_disk},
      {"GameOnAFullDisk", {}, game, Output::FullDisk, 74, full_disk},
      {"SeededGameOnAFullDisk",
       {"--seed", "1"},
       whole_game_seed1_moves(),
       Output::FullDisk,
       74,
       full_disk},
  };
  for (const OutputCase& row : cases) {
    SCOPED_TRACE(row.name);
    const Outcome outcome = run_game(row.arguments, row.input, std::nullopt, row.output);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, row.errors);
  }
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

// As GNU programs do: the name and the version, then the copyright and the licence's name.
TEST(ProgramTest, VersionPrintsTheVersionThenTheCopyrightAndTheLicence) {
  const Outcome outcome = run_game({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(
      outcome.out,
      MatchesRegex("cellbound [0-9]+\\.[0-9]+\\.[0-9]+\n"
                   "Copyright \\(c\\) [0-9]{4} the cellbound developers\\. License: MIT\\.\n"));
  EXPECT_EQ(outcome.err, "");
}

// A file of the repository, by its path from the top.
std::string repository_file(const std::string& name) {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path() / name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// LICENSE is the licence that --version names, with the same copyright line.
TEST(ProgramTest, TheLicenceFileIsTheOneVersionNames) {
  const std::string licence = repository_file("LICENSE");
  const std::string line = copyright_line();
  const std::string copyright = line.substr(0, line.find(". License: "));
  ASSERT_THAT(line, EndsWith(". License: MIT."));
  EXPECT_THAT(licence, StartsWith("MIT License\n\n" + copyright + "\n\n"));
  EXPECT_THAT(licence, HasSubstr("Permission is hereby granted, free of charge"));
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

// The page says what --version says, and sends a bug report to the README's section on it, which
// is there; the README ends with the licence.
TEST(ManualPageTest, GivesTheCopyrightTheLicenceAndWhereToReportAFault) {
  const std::string page = rendered_manual_page();
  // A section's text up to the next heading, its lines joined by single blanks.
  const auto section = [&page](const std::string& heading) {
    std::smatch found;
    if (!std::regex_search(page, found, std::regex("\n" + heading + "\n([\\s\\S]*?)\n[A-Z]")))
      return std::string();
    return std::regex_replace(found[1].str(), std::regex("\\s+"), " ");
  };
  EXPECT_THAT(section("COPYRIGHT"), HasSubstr(copyright_line()));
  EXPECT_THAT(section("COPYRIGHT"), HasSubstr("THIRD-PARTY-NOTICES"));
  EXPECT_THAT(section("REPORTING BUGS"), HasSubstr("\"Reporting a fault\" of README.md"));
  const std::string readme = repository_file("README.md");
  EXPECT_THAT(readme, HasSubstr("\n## Reporting a fault\n"));
  const std::string last_section = readme.substr(readme.rfind("\n## "));
  EXPECT_THAT(last_section, StartsWith("\n## License\n"));
  EXPECT_THAT(last_section, HasSubstr("MIT License"));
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

TEST(ProgramTest, ForAScreenReaderTheSeededWholeGameHasNoClearNoEscapeAndNoDecoration) {
  const Outcome outcome = run_game({"--seed", "1", "--screen-reader"}, whole_game_seed1_moves());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(outcome.out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(outcome.out, Not(HasSubstr("\f")));
  EXPECT_THAT(outcome.out, StartsWith("Your name:\nType it and press Enter: \n\nYou wake"));
  EXPECT_THAT(outcome.out, Not(ContainsRegex("\n-+\n")));
  EXPECT_THAT(outcome.out, HasSubstr("\nYou have completed the game. Congratulations!\n"
                                     "Press Enter.\n"));
  EXPECT_THAT(outcome.out, EndsWith("(C) The cell\n\nCommand: "));
  // The same game as without the flag: the same blows struck.
  const Outcome looked = run_game({"--seed", "1"}, whole_game_seed1_moves());
  const std::regex blow("hit (\\w[\\w ]*) for a total of ([0-9.]+) damage");
  const auto blows = [&](const std::string& text) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), blow);
         it != std::sregex_iterator(); ++it) {
      found.push_back(it->str());
    }
    return found;
  };
  EXPECT_EQ(blows(outcome.out), blows(looked.out));
  EXPECT_FALSE(blows(looked.out).empty());
}

// The screens of a game played in this process on the given moves and seed, as a transcript
// keeps them: a form feed at each clear and each typed line after its prompt.
std::string transcript_of(const std::string& moves, std::uint64_t seed) {
  testing::ScriptedConsole console(testing::lines_of(moves));
  SeededRandom random(seed);
  Game game(console, random, build_world());
  run(game);
  std::string all = console.screens().front();
  for (std::size_t i = 1; i < console.screens().size(); ++i) all += "\f" + console.screens()[i];
  return all;
}

// The first line of a file, and the rest.
std::pair<std::string, std::string> split_first_line(const std::string& text) {
  const auto end = text.find('\n');
  return {text.substr(0, end), end == std::string::npos ? "" : text.substr(end + 1)};
}

std::string contents_of(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A session that saves, saves over and loads, played from a file with a transcript and a
// recording; then the recording replayed, whole and cut, elsewhere.
class KeptSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    moves = test_file("whole_game/save_and_load_seed1_moves.txt");
    ASSERT_THAT(moves, HasSubstr("\ns\n"));
    ASSERT_THAT(moves, HasSubstr("\nl\n"));
    played = run_game({"--seed", "1", "--transcript", (kept.path / "game.txt").string(), "--record",
                       (kept.path / "game.rec").string()},
                      moves);
    transcript = contents_of(kept.path / "game.txt");
    recording = contents_of(kept.path / "game.rec");
  }

  testing::WorkingDirectory kept;  // the session's saved games go here
  std::string moves;
  Outcome played;
  std::string transcript;
  std::string recording;
};

TEST_F(KeptSessionTest, TheTranscriptHoldsTheScreensAndTheTypedLines) {
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.err, "");
  const auto [header, body] = split_first_line(transcript);
  EXPECT_THAT(header, MatchesRegex("cellbound [0-9.]+ transcript, seed 1, "
                                   "20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-9:]{8} UTC"));
  testing::WorkingDirectory fresh;  // for the saved games of the same session played here
  EXPECT_EQ(body, transcript_of(moves, 1));
  EXPECT_THAT(body, HasSubstr("Enter save file name (or 'B' to go back): middle\n"));
  EXPECT_THAT(body, HasSubstr("Current game has been saved as 'middle'."));
  // What the player saw, without the typed lines, is what the pipe got.
  EXPECT_EQ(std::count(body.begin(), body.end(), '\f'),
            std::count(played.out.begin(), played.out.end(), '\f'));
}

TEST_F(KeptSessionTest, TheRecordingHoldsTheSeedAndEveryTypedLine) {
  const auto [header, body] = split_first_line(recording);
  EXPECT_THAT(header, MatchesRegex("cellbound-recording 1 version [0-9.]+ seed 1"));
  EXPECT_EQ(body, moves);
}

TEST_F(KeptSessionTest, TheRecordingReplayedElsewhereGivesTheSameGame) {
  testing::WorkingDirectory elsewhere;
  const Outcome replayed =
      run_game({"--replay", (kept.path / "game.rec").string(), "--transcript", "again.txt"}, "");
  EXPECT_EQ(replayed.status, 0);
  EXPECT_EQ(replayed.err, "");
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_EQ(split_first_line(contents_of("again.txt")).second, split_first_line(transcript).second);
  for (const char* saved : {"middle.sav", "other.sav"}) {
    EXPECT_EQ(contents_of(elsewhere.path / "Saved games" / saved),
              contents_of(kept.path / "Saved games" / saved))
        << saved;
  }
}

TEST_F(KeptSessionTest, ARecordingCutInTheMiddleHandsOverToTheKeyboard) {
  const std::vector<std::string> lines = testing::lines_of(moves);
  const std::size_t cut = lines.size() / 2;
  std::string first_half = split_first_line(recording).first + "\n";
  std::string second_half;
  for (std::size_t i = 0; i < lines.size(); ++i)
    (i < cut ? first_half : second_half) += lines[i] + "\n";
  testing::WorkingDirectory elsewhere;
  std::ofstream("cut.rec", std::ios::binary) << first_half;
  const Outcome replayed = run_game(
      {"--replay", "cut.rec", "--transcript", "again.txt", "--record", "cut.rec"}, second_half);
  EXPECT_EQ(replayed.status, 0);
  EXPECT_EQ(replayed.err, "");
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_EQ(split_first_line(contents_of("again.txt")).second, split_first_line(transcript).second);
  // Recorded anew over itself: the replayed lines and the typed ones, with the same seed.
  EXPECT_EQ(contents_of("cut.rec"), recording);
}

// At a keyboard the replayed lines show after their prompts, and the word that the recording has
// ended comes below the screen it ended on (not before it, where the screen's clear would wipe
// it), then that screen's prompt again for the line typed now.
TEST(ProgramTest, AtAKeyboardTheEndOfAReplayIsToldBelowTheScreenItEndsOn) {
  testing::WorkingDirectory here;
  std::ofstream("cut.rec") << "cellbound-recording 1 version "
                           << version_line().substr(std::string("cellbound ").size())
                           << " seed 5\nAnn\n";
  const Outcome outcome = run_game({"--replay", "cut.rec"}, "\n", std::nullopt,
                                   testing::Output::PipeWithErrors, testing::Input::Keyboard);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, StartsWith("\fYour name:\n>Ann\n\f" + std::string(texts::cell) +
                                      "\n>\ncellbound: the recording ends here; the game goes "
                                      "on at the keyboard.\n>\f+Cell+\n"));
}

TEST_F(KeptSessionTest, AnotherSessionIsAddedToTheEndOfTheTranscript) {
  testing::WorkingDirectory elsewhere;
  std::ofstream("game.txt", std::ios::binary) << "an earlier game, cut off mid-line";
  const Outcome again = run_game({"--seed", "1", "--transcript", "game.txt"}, moves);
  EXPECT_EQ(again.status, 0);
  const std::string both = contents_of("game.txt");
  const auto [earlier, added] = split_first_line(both);
  EXPECT_EQ(earlier, "an earlier game, cut off mid-line");
  EXPECT_THAT(added, StartsWith("cellbound "));
  EXPECT_EQ(split_first_line(added).second, split_first_line(transcript).second);
}

TEST(ProgramTest, ATranscriptIsWrittenAsTheGameGoes) {
  testing::WorkingDirectory here;
  // The input ends in the middle of the game: what was played is in the transcript.
  const Outcome outcome =
      run_game({"--transcript", "cut.txt", "--record", "cut.rec"}, "Ann\n\n2\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(contents_of("cut.txt"), EndsWith("(M) Main menu\n\nCommand: "));
  EXPECT_THAT(contents_of("cut.rec"), EndsWith("\nAnn\n\n2\n"));
}

struct FileErrorCase {
  const char* label;
  std::vector<std::string> arguments;
  std::string error;  // the one line on standard error, as a regular expression
};

void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.label; }

class FileErrorTest : public ::testing::TestWithParam<FileErrorCase> {};

// Each file that cannot be used stops the game before it starts, with one line and status 2,
// and leaves every other file as it was.
TEST_P(FileErrorTest, IsOneLineWithStatusTwoBeforeTheGameStarts) {
  testing::WorkingDirectory here;
  std::filesystem::create_directory("a folder");
  std::ofstream("moves.txt") << "Ann\n\n";
  std::ofstream("kept.rec") << "an earlier recording\n";
  std::ofstream("damaged.rec") << "cellbound-recording 1 version 1.0.0 seed many\nAnn\n";
  const Outcome outcome = run_game(GetParam().arguments, "Ann\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err, MatchesRegex("cellbound: " + GetParam().error + "\n"));
  EXPECT_EQ(contents_of("kept.rec"), "an earlier recording\n");
  EXPECT_EQ(contents_of("moves.txt"), "Ann\n\n");
}

const FileErrorCase file_error_cases[] = {
    {"TranscriptInAFolder",
     {"--transcript", "a folder"},
     "cannot write the transcript to 'a folder': it is a folder"},
    {"TranscriptInNoFolder",
     {"--transcript", "no folder/game.txt"},
     "cannot write the transcript to 'no folder/game.txt': No such file or directory"},
    // Nobody, not even the superuser, creates files there.
    {"TranscriptWhereNothingCanBeWritten",
     {"--transcript", "/sys/cellbound-game.txt"},
     "cannot write the transcript to '/sys/cellbound-game.txt': .+"},
    {"RecordingInAFolder",
     {"--record", "a folder"},
     "cannot write the recording to 'a folder': it is a folder"},
    {"RecordingUnderAFile",
     {"--record", "moves.txt/game.rec"},
     "cannot write the recording to 'moves.txt/game.rec': Not a directory"},
    {"RecordingKeptWhenTheTranscriptFails",
     {"--record", "kept.rec", "--transcript", "a folder"},
     "cannot write the transcript to 'a folder': it is a folder"},
    {"ReplayMissing",
     {"--replay", "missing.rec"},
     "cannot replay 'missing.rec': No such file or directory"},
    {"ReplayAFolder", {"--replay", "a folder"}, "cannot replay 'a folder': it is a folder"},
    {"ReplayMoves",
     {"--replay", "moves.txt"},
     "'moves.txt' is not a recording that cellbound can replay: its first line does not "
     "begin with \"cellbound-recording\""},
    {"ReplayDamaged",
     {"--replay", "damaged.rec", "--record", "kept.rec"},
     "'damaged.rec' is not a recording that cellbound can replay: its seed is not a whole "
     "number from 0 to 18446744073709551615"},
};

INSTANTIATE_TEST_SUITE_P(Files, FileErrorTest, ::testing::ValuesIn(file_error_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProgramTest, ARecordingOfAnotherVersionIsPlayedWithAWarning) {
  testing::WorkingDirectory here;
  std::ofstream("old.rec") << "cellbound-recording 1 version 0.9.1 seed 5\nAnn\n\no\nq\ny\n";
  const Outcome outcome = run_game({"--replay", "old.rec"}, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "cellbound: warning: 'old.rec' was recorded with cellbound 0.9.1, not " +
                             version_line().substr(std::string("cellbound ").size()) +
                             ": it may play differently\n");
  EXPECT_THAT(outcome.out, EndsWith("Are you sure you want to quit the game? (Y/N)\n\nCommand: "));
}

}  // namespace
}  // namespace cellbound
