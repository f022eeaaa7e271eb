// The real program, run as a player or a script would run it: input from a file, output into a
// pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/transcript_console.hpp"
#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "core/random.hpp"
#include "core/utf8.hpp"
#include "program/command_line.hpp"
#include "program/play.hpp"
#include "support/file_size_limit.hpp"
#include "support/lines.hpp"
#include "support/program.hpp"
#include "support/scripted_console.hpp"
#include "support/test_files.hpp"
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
using testing::test_file;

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

TEST(ProgramTest, AnUnknownFlagIsAnErrorInOneLine) {
  const Outcome outcome = run_game({"--sneed"}, "Ann\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "cellbound: unknown option '--sneed'; did you mean '--seed'? ('--help' lists every "
            "option)\n");
}

TEST(ProgramTest, AnOptionGivenTwiceIsAnErrorWithTheUsage) {
  const Outcome outcome = run_game({"--seed", "3", "--seed", "4"}, "Ann\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "cellbound: option '--seed' is given more than once\n\n" + usage());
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
  std::ostringstream file;
  TranscriptConsole transcript(console, file);
  SeededRandom random(seed);
  Game game(transcript, random, build_world());
  run(game);
  return file.str();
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

  // The recording's first line and the first half of its moves; the other half, to be typed.
  std::pair<std::string, std::string> recording_cut_in_two() const {
    const std::vector<std::string> lines = testing::lines_of(moves);
    const std::size_t cut = lines.size() / 2;
    std::string first_half = split_first_line(recording).first + "\n";
    std::string second_half;
    for (std::size_t i = 0; i < lines.size(); ++i)
      (i < cut ? first_half : second_half) += lines[i] + "\n";
    return {first_half, second_half};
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
  // A rule where the pipe got each run of form feeds, and no control character but line breaks.
  const std::regex clears("\f+");
  EXPECT_EQ(std::count(body.begin(), body.end(), '\f'), 0);
  EXPECT_EQ(std::count(body.begin(), body.end(), '\t'), 0);
  const std::string rule_line = "\n" + std::string(transcript_rule) + "\n";
  std::size_t rules = 0;
  for (auto at = body.find(rule_line); at != std::string::npos; at = body.find(rule_line, at + 1)) {
    ++rules;
  }
  EXPECT_EQ(rules, static_cast<std::size_t>(std::distance(
                       std::sregex_iterator(played.out.begin(), played.out.end(), clears),
                       std::sregex_iterator())));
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
  const auto [first_half, second_half] = recording_cut_in_two();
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

// A recording replayed and recorded on in its own file keeps every line it held until the game
// has gone past it: the lines typed after them are added at its end, one at a time, so that a
// game stopped at any point (a closed pipe, Ctrl-C, a hang-up) loses none of them. Only the
// piece of a line that a stopped game left at its end is left out.
TEST_F(KeptSessionTest, ARecordingContinuedInItsOwnFileKeepsItsLines) {
  const auto [first_half, second_half] = recording_cut_in_two();
  const struct {
    const char* label;
    std::string file;
    std::string typed;
    std::optional<std::size_t> read_limit;
    std::string file_after;  // or what it begins with, when the game is stopped
    std::string errors;
  } cases[] = {
      {"Whole", recording, "", std::nullopt, recording, ""},
      {"StoppedDuringTheReplay", recording, "", 2000, recording, ""},
      {"StoppedAfterIt", first_half, second_half, played.out.size() - 100, first_half, ""},
      {"CutLastLine", first_half + "frag", second_half, std::nullopt, recording,
       "cellbound: warning: 'game.rec' ends in a line without a line break, which is left "
       "out\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    testing::WorkingDirectory elsewhere;
    std::ofstream("game.rec", std::ios::binary) << row.file;
    const Outcome replayed =
        run_game({"--replay", "game.rec", "--record", "game.rec"}, row.typed, row.read_limit);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.err, row.errors);
    const std::string after = contents_of("game.rec");
    if (row.read_limit) {
      // At least what it held, and nothing but the game's lines.
      EXPECT_THAT(after, StartsWith(row.file_after));
      EXPECT_THAT(recording, StartsWith(after));
    } else {
      EXPECT_EQ(after, row.file_after);
    }
  }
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

// The names in a folder, and what each holds.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    found[name] = entry.is_regular_file() ? contents_of(entry.path()) : "(not a file)";
  }
  return found;
}

// The first line of a recording that this version makes, with a seed.
std::string this_version_header(int seed) {
  return "cellbound-recording 1 version " +
         version_line().substr(std::string("cellbound ").size()) + " seed " + std::to_string(seed) +
         "\n";
}

// Each file that cannot be used stops the game before it starts, with one line and status 2,
// and leaves every file as it was: none emptied, none written, none left behind. Opening never
// waits: a pipe that nobody writes or reads, or a device, is refused at once.
TEST_P(FileErrorTest, IsOneLineWithStatusTwoBeforeTheGameStarts) {
  testing::WorkingDirectory here;
  std::filesystem::create_directory("a folder");
  std::ofstream("moves.txt") << "Ann\n\n";
  std::ofstream("kept.rec") << "an earlier recording\n";
  std::ofstream("damaged.rec") << "cellbound-recording 1 version 1.0.0 seed many\nAnn\n";
  std::ofstream("good.rec") << this_version_header(5) << "Ann\n\n";
  std::ofstream("binary.rec", std::ios::binary) << this_version_header(5) << "Ann\n"
                                                << std::string("\0\x01\x02\n", 4);
  std::ofstream("bell.rec") << this_version_header(5) << "\x1b]0;PWNED\x07\n";
  std::ofstream("latin1.rec") << this_version_header(5) << "caf\xe9\n";
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::filesystem::create_hard_link("kept.rec", "link.rec");
  std::filesystem::create_symlink("good.rec", "symlink.rec");
  const auto before = folder_contents(here.path);
  const Outcome outcome = run_game(GetParam().arguments, "Ann\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err, MatchesRegex("cellbound: " + GetParam().error + "\n"));
  EXPECT_EQ(folder_contents(here.path), before);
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
    {"TranscriptAPipe",
     {"--transcript", "pipe"},
     "cannot write the transcript to 'pipe': it is not a file"},
    {"RecordingAPipe",
     {"--record", "pipe"},
     "cannot write the recording to 'pipe': it is not a file"},
    {"ReplayAPipe", {"--replay", "pipe"}, "cannot replay 'pipe': it is not a file"},
    {"RecordingADevice",
     {"--record", "/dev/full"},
     "cannot write the recording to '/dev/full': it is not a file"},
    {"TranscriptADevice",
     {"--transcript", "/dev/null"},
     "cannot write the transcript to '/dev/null': it is not a file"},
    {"ReplayADevice", {"--replay", "/dev/zero"}, "cannot replay '/dev/zero': it is not a file"},
    {"ReplayATerminal", {"--replay", "/dev/tty"}, "cannot replay '/dev/tty': .+"},
    // A recording replaces no file that holds anything: it may be the player's own moves.
    {"RecordingOverAnEarlierFile",
     {"--record", "kept.rec"},
     "cannot write the recording to 'kept.rec': it is not empty; to continue it, use --replay "
     "'kept.rec' --record 'kept.rec'"},
    {"RecordingOverMoves",
     {"--seed", "3", "--record", "moves.txt"},
     "cannot write the recording to 'moves.txt': it is not empty; to continue it, use --replay "
     "'moves.txt' --record 'moves.txt'"},
    {"RecordingOverAReplayOfAnother",
     {"--replay", "good.rec", "--record", "link.rec"},
     "cannot write the recording to 'link.rec': it is not empty; to continue it, use --replay "
     "'link.rec' --record 'link.rec'"},
    // The standard input is the recording that the game writes: it would read it back for ever.
    {"RecordingIntoTheInput",
     {"--record", "/proc/self/fd/0"},
     "option '--record' names the file of the standard input: '/proc/self/fd/0'"},
    {"TranscriptIntoTheInput",
     {"--transcript", "/dev/stdin"},
     "option '--transcript' names the file of the standard input: '/dev/stdin'"},
    {"RecordingAndTranscriptOneName",
     {"--record", "new.txt", "--transcript", "new.txt"},
     "options '--record' and '--transcript' name the same file: 'new.txt'"},
    {"RecordingAndTranscriptLinked",
     {"--transcript", "link.rec", "--record", "kept.rec"},
     "options '--record' and '--transcript' name the same file: 'kept.rec' and 'link.rec'"},
    {"ReplayAndTranscriptLinked",
     {"--replay", "good.rec", "--transcript", "symlink.rec"},
     "options '--replay' and '--transcript' name the same file: 'good.rec' and 'symlink.rec'"},
    {"ReplayAndTranscriptOneName",
     {"--replay", "good.rec", "--transcript", "./good.rec", "--record", "other.rec"},
     "options '--replay' and '--transcript' name the same file: 'good.rec' and './good.rec'"},
    {"ReplayBinary",
     {"--replay", "binary.rec", "--record", "kept.rec"},
     "'binary.rec' is not a recording that cellbound can replay: line 3 holds binary data: a "
     "NUL byte"},
    {"ReplayWithABell",
     {"--replay", "bell.rec"},
     "'bell.rec' is not a recording that cellbound can replay: line 2 holds binary data: a "
     "control character"},
    {"ReplayNotUtf8",
     {"--replay", "latin1.rec"},
     "'latin1.rec' is not a recording that cellbound can replay: line 2 holds binary data: "
     "bytes that are not UTF-8 text"},
    {"FileNameShownSafely",
     {"--replay", "\x1b[31m\xc2\x9b.rec"},
     "cannot replay '\\?\\[31m\\?\\.rec': No such file or directory"},
    {"LongFileNameShownShort",
     {"--replay", "folder/" + std::string(300, 'x') + "/fault.rec"},
     "cannot replay 'folder/x{17}\u2026x{13}/fault\\.rec': No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Files, FileErrorTest, ::testing::ValuesIn(file_error_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A file that an option names is never the game's standard input or output, whatever their
// names: the game would read back its own recording for ever, or write two things into one file.
TEST(ProgramTest, NoFileNamedIsTheStandardInputOrOutput) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
    std::string error;
  } cases[] = {
      {"RecordingTheInput",
       {"--record", "moves.txt"},
       "moves.txt",
       "out.txt",
       "option '--record' names the file of the standard input: 'moves.txt'"},
      {"RecordingTheInputLinked",
       {"--record", "link.txt"},
       "moves.txt",
       "out.txt",
       "option '--record' names the file of the standard input: 'link.txt'"},
      {"RecordingTheOutput",
       {"--record", "out.txt"},
       "moves.txt",
       "out.txt",
       "option '--record' names the file of the standard output: 'out.txt'"},
      {"RecordingTheOutputByItsDevice",
       {"--seed", "2", "--record", "/dev/stdout"},
       "moves.txt",
       "out.txt",
       "option '--record' names the file of the standard output: '/dev/stdout'"},
      {"TranscriptOfTheOutput",
       {"--transcript", "./out.txt"},
       "moves.txt",
       "out.txt",
       "option '--transcript' names the file of the standard output: './out.txt'"},
      {"TranscriptOfTheInput",
       {"--transcript", "moves.txt"},
       "moves.txt",
       "out.txt",
       "option '--transcript' names the file of the standard input: 'moves.txt'"},
      {"ReplayOfTheInput",
       {"--replay", "good.rec"},
       "good.rec",
       "out.txt",
       "option '--replay' names the file of the standard input: 'good.rec'"},
      {"ReplayIntoTheOutput",
       {"--replay", "good.rec", "--record", "good.rec"},
       "moves.txt",
       "good.rec",
       "option '--record' names the file of the standard output: 'good.rec'"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    testing::WorkingDirectory here;
    std::ofstream("moves.txt") << "Ann\n\no\nq\ny\n";
    std::ofstream("good.rec") << this_version_header(5) << "Ann\n\n";
    std::ofstream("out.txt");
    std::filesystem::create_hard_link("moves.txt", "link.txt");
    const auto before = folder_contents(here.path);
    Outcome outcome;
    {
      // A game that reads back its own recording stops at the limit rather than fill the disk.
      testing::FileSizeLimit limit(1 << 20);
      outcome = testing::run_game_on_files(row.arguments, row.input, row.output);
    }
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "cellbound: " + row.error + "\n");
    EXPECT_EQ(folder_contents(here.path), before);
  }
}

// The state folder's name comes from the environment: what the game says of the kept game in it
// shows no control character, whatever stands there.
TEST(ProgramTest, AKeptGameThatIsAPipeIsToldWithAPrintablePath) {
  testing::WorkingDirectory here;
  const std::filesystem::path state = here.path / "\x1b]0;owned\x07\x1b[31m";
  std::filesystem::create_directories(state / "cellbound");
  ASSERT_EQ(::mkfifo((state / "cellbound" / "kept.sav").c_str(), 0600), 0);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  const Outcome outcome = run_game({"--continue"}, "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "cellbound: the kept game cannot be continued: '" +
                             printable((state / "cellbound" / "kept.sav").string()) +
                             "' is not a file.\n");
}

// A recording whose last line has no line break (a game stopped while writing it) replays
// without that piece, which is told in one line: the piece is no line the player typed.
TEST(ProgramTest, TheCutLastLineOfARecordingIsLeftOutWithAWarning) {
  testing::WorkingDirectory here;
  std::ofstream("cut.rec", std::ios::binary) << this_version_header(5) << "Ann\n\no\nq\ny";
  const Outcome outcome = run_game({"--replay", "cut.rec"}, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "cellbound: warning: 'cut.rec' ends in a line without a line break, which is left "
            "out\n");
  EXPECT_THAT(outcome.out, EndsWith("Are you sure you want to quit the game? (Y/N)\n\nCommand: "));
}

// Replayed at a terminal, each line shows after its prompt as printable text: a recording's
// escape sequences change neither the window's title nor its colours. The game itself reads
// the line as it was typed, and refuses it as a name.
TEST(ProgramTest, AtAKeyboardAReplayedLineShowsNoEscapeSequence) {
  testing::WorkingDirectory here;
  std::ofstream("evil.rec", std::ios::binary) << this_version_header(5)
                                              << "\x1b]0;PWNED\x1b\\\x1b[31mRED\x1b[0m\xc2\x9b"
                                                 "2J\nAnn\n\n";
  const Outcome outcome = run_game({"--replay", "evil.rec"}, "", std::nullopt,
                                   testing::Output::PipeWithErrors, testing::Input::Keyboard);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(outcome.out, Not(HasSubstr("\xc2\x9b")));
  EXPECT_THAT(outcome.out, StartsWith("\fYour name:\n>?]0;PWNED?\\?[31mRED?[0m?2J\nA name cannot "
                                      "hold control characters such as Esc or Tab. Please type "
                                      "another.\n>Ann\n\f"));
}

// Limits the size of every file written, for the length of a run of the program: a full disk
// as the program meets it, its writes failing (EFBIG) where a file reaches the limit.
// The input of a long game that looks around again and again: `looks` times.
std::string looking_around(int looks) {
  std::string input = "Ann\n\n";
  for (int i = 0; i < looks; ++i) input += "l\n\n";
  return input;
}

// A recording that cannot be written ends the game with one line and status 74, as the output
// does: a fault report without its last moves would mislead. A transcript that cannot be
// written is told once, and the game goes on as if none had been asked for.
TEST(ProgramTest, AFileThatCannotBeWrittenEndsTheGameOnlyForARecording) {
  const std::string too_large = std::strerror(EFBIG);
  const std::string long_game = looking_around(400);
  const std::string short_game = looking_around(60) + "o\nq\ny\n";
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    rlim_t limit;  // more than the input, which the test writes too
    int status;
    std::string errors;
    bool game_shown;  // the game started
  } cases[] = {
      {"RecordingFullMidGame",
       {"--record", "game.rec"},
       long_game,
       long_game.size() + 10,
       74,
       "cellbound: cannot write the recording: " + too_large + "\n",
       true},
      {"RecordingFullAtItsFirstLine",
       {"--record", "game.rec", "--seed", "3"},
       "Ann\n",
       10,
       74,
       "cellbound: cannot write the recording: " + too_large + "\n",
       false},
      {"TranscriptFull",
       {"--transcript", "game.txt", "--seed", "3"},
       short_game,
       4000,
       0,
       "cellbound: warning: cannot write the transcript to 'game.txt': " + too_large +
           "; the game goes on without it\n",
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    testing::WorkingDirectory here;
    Outcome outcome;
    {
      testing::FileSizeLimit limit(row.limit);
      // Standard error into the pipe: a file for it would be limited too.
      outcome = run_game(row.arguments, row.input, std::nullopt, Output::PipeWithErrors);
    }
    EXPECT_EQ(outcome.status, row.status);
    const std::string file = row.arguments[1];
    EXPECT_EQ(std::filesystem::file_size(file), row.limit);
    if (!row.game_shown) {
      EXPECT_EQ(outcome.out, row.errors);
    } else if (row.status == 0) {
      // The same game as without the file, and the word about it once, where it failed.
      const std::string game = run_game({"--seed", "3"}, row.input).out;
      const std::size_t told = outcome.out.find(row.errors);
      ASSERT_NE(told, std::string::npos);
      EXPECT_EQ(outcome.out.substr(0, told) + outcome.out.substr(told + row.errors.size()), game);
    } else {
      // Ended before the input did, with the word last.
      EXPECT_THAT(outcome.out, StartsWith("\fYour name:\n>"));
      EXPECT_THAT(outcome.out, EndsWith(row.errors));
      EXPECT_LT(outcome.out.size(), run_game({}, row.input).out.size() + row.errors.size());
    }
  }
}

// A save that meets a file-size limit is a save that could not be written: the player is told,
// the game goes on, and no piece of it is left behind.
TEST(ProgramTest, ASaveUnderAFileSizeLimitIsNotSavedAndLeavesNothing) {
  testing::WorkingDirectory here;
  const std::string moves = "Ann\n\no\ns\nAnn\n\nb\nq\ny\n";
  Outcome outcome;
  {
    testing::FileSizeLimit limit(16 * 1024);
    outcome = run_game({"--seed", "3"}, moves);
  }
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(outcome.out, HasSubstr("Save file could not be created. Try a different name!"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(here.path)) {
    if (!entry.is_directory()) left.push_back(entry.path().string());
  }
  EXPECT_THAT(left, IsEmpty());
  // Without the limit the same moves save the game.
  EXPECT_THAT(run_game({"--seed", "3"}, moves).out,
              HasSubstr("Current game has been saved as 'Ann'."));
}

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
