// How a game at a terminal ends when the system steps in: a hang-up or Ctrl-C, also while the
// game is still busy with lines typed ahead, and a file-size limit on what it keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/file_size_limit.hpp"
#include "support/terminal_session.hpp"
#include "support/working_directory.hpp"

namespace cellbound {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::TerminalSession;

fs::path state_folder() { return fs::path(std::getenv("XDG_STATE_HOME")) / "cellbound"; }

// Every file under a folder (none when it is missing).
std::vector<std::string> files_under(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code missing;
  for (fs::recursive_directory_iterator entry(folder, missing), end; !missing && entry != end;
       ++entry) {
    if (!entry->is_directory()) found.push_back(entry->path().lexically_relative(folder).string());
  }
  return found;
}

// A new game of seed 1 at its first room screen, the Cell's, where it has just been kept.
void start_in_the_cell(TerminalSession& session) {
  session.type("Ann\n\n");
  ASSERT_TRUE(session.wait_for("+Cell+"));
  ASSERT_TRUE(session.wait_for("Command: "));
}

// What the session says on standard error when its input ends in the Cell: where the game is
// kept, as every other end of a session at a terminal says it.
std::string end_of_input_in_the_cell() {
  TerminalSession session({"--seed", "1"});
  start_in_the_cell(session);
  session.type("\x04");
  EXPECT_EQ(session.wait(), 0);
  EXPECT_THAT(session.errors(), HasSubstr("Cell"));
  return session.errors();
}

// The status sheet and its pause, again and again: far more to show than a terminal holds
// unread, in fewer keys than it holds typed ahead.
constexpr int status_sheets_typed = 1200;
std::string status_sheets() {
  std::string keys;
  for (int i = 0; i < status_sheets_typed; ++i) keys += "s\n\n";
  return keys;
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A hang-up or Ctrl-C ends the game at its next line, whatever it is doing: with lines typed
// ahead it leaves them unread rather than playing on to wait at the terminal. The game ends as
// at the end of input, kept at its last room screen and said where, with the status a shell
// reports for the signal.
TEST(TerminalSignalsTest, AHangUpOrCtrlCEndsTheGameAtItsNextLine) {
  const std::string said_at_the_end = end_of_input_in_the_cell();
  const struct {
    const char* label;
    bool busy;  // lines typed ahead, which the game is still working through
    std::function<void(TerminalSession&)> stop;
    int status;
  } cases[] = {
      {"HangUpWhileBusy", true, [](TerminalSession& s) { s.send_signal(SIGHUP); }, 129},
      {"InterruptWhileBusy", true, [](TerminalSession& s) { s.send_signal(SIGINT); }, 130},
      {"CtrlCWhileBusy", true, [](TerminalSession& s) { s.type_at_once("\x03"); }, 130},
      {"CtrlCAtThePrompt", false, [](TerminalSession& s) { s.type("\x03"); }, 130},
      {"HangUpAtThePrompt", false, [](TerminalSession& s) { s.send_signal(SIGHUP); }, 129},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    testing::WorkingDirectory here;
    // A new player's game each time: a game kept by the row before would be offered first.
    fs::remove(state_folder() / "kept.sav");
    TerminalSession session({"--seed", "1"});
    start_in_the_cell(session);
    // Nothing more is read of the terminal until the signal has come, so the game is stuck
    // showing its sheets, far from the last line typed.
    if (row.busy) session.type_at_once(status_sheets());
    row.stop(session);
    EXPECT_EQ(session.wait(), row.status);
    EXPECT_EQ(session.errors(), said_at_the_end);
    EXPECT_LT(count_of(session.shown(), "Hero name:"), status_sheets_typed / 2);
    EXPECT_TRUE(fs::exists(state_folder() / "kept.sav"));
  }
}

// Under a file-size limit a game that is too large to keep is a game that could not be kept:
// said once, the game goes on, and no piece of it is left behind.
TEST(TerminalSignalsTest, AKeptGamePastAFileSizeLimitIsNotKeptAndLeavesNothing) {
  testing::WorkingDirectory here;
  std::optional<TerminalSession> session;
  {
    testing::FileSizeLimit limit(16 * 1024);
    session.emplace(std::vector<std::string>{"--seed", "1"});
  }
  start_in_the_cell(*session);
  session->type("s\n\n");
  ASSERT_TRUE(session->wait_for("Hero name:"));
  ASSERT_TRUE(session->wait_for("Command: "));
  session->type("\x04");
  EXPECT_EQ(session->wait(), 0);
  EXPECT_EQ(count_of(session->errors(), "could not be kept"), 1) << session->errors();
  EXPECT_FALSE(fs::exists(state_folder() / "kept.sav"));
  EXPECT_THAT(files_under(state_folder() / ".unfinished"), IsEmpty());
  EXPECT_THAT(files_under(here.path), IsEmpty());
}

}  // namespace
}  // namespace cellbound
