// The real program, run as a player or a script would run it.
#include "support/program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable; passing it to posix_spawn gives the
// child the test's own environment.
extern char** environ;

namespace cellbound::testing {

namespace {

// A file that is removed again when the test is done.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder ? folder : "/tmp") + "/cellbound-test-XXXXXX";
    // mkstemp overwrites the six X's in place, so path_ ends up holding the real name.
    const int fd = mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    close(fd);
    // The unnamed stream dies at the end of this statement, which flushes the content before a
    // child can open the file.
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

}  // namespace

Outcome run_game(const std::vector<std::string>& arguments, const std::string& input,
                 std::optional<std::size_t> read_limit, Output output) {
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
  // The child must not keep a copy of the read end: with one left open, closing ours would never
  // break the pipe for it.
  if (output != Output::ClosedPipe) posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  std::vector<char*> argv{const_cast<char*>(CELLBOUND_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, CELLBOUND_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, read would never report end of file and the loop below
  // would hang.
  close(pipe_ends[1]);
  if (spawned != 0) {
    if (output != Output::ClosedPipe) close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + std::string(CELLBOUND_BINARY));
  }

  Outcome outcome;
  char buffer[4096];
  for (; output != Output::ClosedPipe;) {
    std::size_t wanted = sizeof buffer;
    // No read exceeds what is left, so the subtraction cannot wrap: with a limit of 5000, a full
    // first read of 4096 leaves 904.
    if (read_limit) wanted = std::min(wanted, *read_limit - outcome.out.size());
    if (wanted == 0) break;
    const ssize_t got = read(pipe_ends[0], buffer, wanted);
    if (got <= 0) break;
    outcome.out.append(buffer, static_cast<std::size_t>(got));
  }
  // Closed before waiting: a child still writing past the limit then meets a broken pipe, instead
  // of blocking on a full one while waitpid blocks on it.
  if (output != Output::ClosedPipe) close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by SIGPIPE, signal 13 on Linux, gives 141.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.err = err.read();
  return outcome;
}

}  // namespace cellbound::testing
