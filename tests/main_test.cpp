// The real program, run as a player or a script would run it: input from a file, output into a
// pipe.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "core/command_line.hpp"

extern char** environ;

namespace cellbound {
namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// A file that is removed again when the test is done.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder ? folder : "/tmp") + "/cellbound-test-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    close(fd);
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }
  std::string read() const {
    std::ostringstream content;
    content << std::ifstream(path_, std::ios::binary).rdbuf();
    return content.str();
  }

 private:
  std::string path_;
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 and the signal as a shell reports it
};

// Where the program's standard output goes.
enum class Output {
  Pipe,        // read by the test
  ClosedPipe,  // a pipe whose reader has gone before the program starts
  FullDisk,    // /dev/full: every write fails with ENOSPC
};

// Runs the game with its input from a file and its output into a pipe. With a read limit, the
// pipe is closed once that many bytes have come through, as `| head -c N` would.
Outcome run_game(const std::vector<std::string>& arguments, const std::string& input = "",
                 std::optional<std::size_t> read_limit = std::nullopt,
                 Output output = Output::Pipe) {
  TemporaryFile in(input), err("");
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("no pipe");
  if (output == Output::ClosedPipe) close(pipe_ends[0]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
  if (output == Output::FullDisk) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  if (output != Output::ClosedPipe) posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  std::vector<char*> argv{const_cast<char*>(CELLBOUND_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, CELLBOUND_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) {
    if (output != Output::ClosedPipe) close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + std::string(CELLBOUND_BINARY));
  }

  Outcome outcome;
  char buffer[4096];
  for (; output != Output::ClosedPipe;) {
    std::size_t wanted = sizeof buffer;
    if (read_limit) wanted = std::min(wanted, *read_limit - outcome.out.size());
    if (wanted == 0) break;
    const ssize_t got = read(pipe_ends[0], buffer, wanted);
    if (got <= 0) break;
    outcome.out.append(buffer, static_cast<std::size_t>(got));
  }
  if (output != Output::ClosedPipe) close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.err = err.read();
  return outcome;
}

// The moves that win the whole game with seed 1.
std::string whole_game_seed1_moves() {
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "whole_game_seed1_moves.txt");
  std::ostringstream moves;
  moves << file.rdbuf();
  return moves.str();
}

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
      {"SeededGameOnAFullDisk", {"--seed", "1"}, whole_game_seed1_moves(), Output::FullDisk, 74,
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

TEST(ProgramTest, VersionPrintsTheNameAndTheVersion) {
  const Outcome outcome = run_game({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, MatchesRegex("cellbound [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_EQ(outcome.err, "");
}

// A whole game from a file, as a player would play it: seed 1 and the moves that win with it.
TEST(ProgramTest, ASeededWholeGameFromAFileReachesTheEndingAndQuits) {
  const std::string moves = whole_game_seed1_moves();
  ASSERT_FALSE(moves.empty());
  const Outcome outcome = run_game({"--seed", "1"}, moves);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::string ending = "\fYou have completed the game. Congratulations!\n>";
  const auto first = outcome.out.find(ending);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(outcome.out.find(ending, first + 1), std::string::npos);
  EXPECT_THAT(outcome.out, Not(HasSubstr("You died")));
  EXPECT_THAT(outcome.out, EndsWith("(C) The cell\n\nCommand: "));
}

// A fault is reported as a seed and moves: replayed, they give the same game, fights included,
// screen for screen. Another seed deals other blows on the same moves.
TEST(ProgramTest, TheSameSeedAndMovesPlayTheSameGameTwice) {
  const std::string moves = whole_game_seed1_moves();
  const Outcome first = run_game({"--seed", "1"}, moves);
  const Outcome second = run_game({"--seed", "1"}, moves);
  ASSERT_THAT(first.out, HasSubstr("\u2694"));  // blows that hit
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.status, first.status);
  const Outcome other = run_game({"--seed", "2"}, moves);
  EXPECT_NE(other.out, first.out);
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
