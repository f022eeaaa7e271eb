// The real program, run as a player or a script would run it.
#include "support/program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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

// A terminal whose keyboard the test types on: the program reads it at the other end. What is
// typed is not echoed, so that nothing waits to be read on this end; a terminal holds a few
// kilobytes of typed lines.
class Keyboard {
 public:
  Keyboard() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no terminal for the keyboard");
    }
    name_ = ptsname(master_);
    // Held open until the end, so that the terminal keeps its settings.
    terminal_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0) {
      throw std::runtime_error("no terminal for the keyboard");
    }
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(terminal_, TCSANOW, &settings);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard() {
    close(terminal_);
    close(master_);
  }

  // The device the program opens as its standard input.
  const std::string& terminal() const { return name_; }

  // Types whole lines, then Ctrl-D, the end of input.
  void type(const std::string& lines) {
    const std::string keys = lines + "\x04";
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("the keyboard took not all that was typed");
    }
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
  std::string name_;
};

// The program starts as from a shell, whatever the test ignores: a file-size limit ends it.
const posix_spawnattr_t& shell_like() {
  static const posix_spawnattr_t attributes = [] {
    posix_spawnattr_t made;
    posix_spawnattr_init(&made);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&made, &defaults);
    posix_spawnattr_setflags(&made, POSIX_SPAWN_SETSIGDEF);
    return made;
  }();
  return attributes;
}

// Starts the game's binary with the arguments and the file actions, which it destroys: the
// child, or -1 when it cannot be started.
pid_t spawn_game(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv{const_cast<char*>(CELLBOUND_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, CELLBOUND_BINARY, &actions, &shell_like(), argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

// Waits for the child to end: its exit status, or 128 and the signal as a shell reports it.
int status_of(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Outcome run_game(const std::vector<std::string>& arguments, const std::string& input,
                 std::optional<std::size_t> read_limit, Output output, Input from) {
  TemporaryFile in(from == Input::File ? input : ""), err("");
  std::optional<Keyboard> keyboard;
  if (from == Input::Keyboard) keyboard.emplace();
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("no pipe");
  if (output == Output::ClosedPipe) close(pipe_ends[0]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keyboard) {
    posix_spawn_file_actions_addopen(&actions, 0, keyboard->terminal().c_str(), O_RDWR, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
  }
  if (output == Output::FullDisk) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  }
  if (output == Output::PipeWithErrors) {
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  }
  if (output != Output::ClosedPipe) posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  const pid_t child = spawn_game(arguments, actions);
  close(pipe_ends[1]);
  if (child < 0) {
    if (output != Output::ClosedPipe) close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + std::string(CELLBOUND_BINARY));
  }
  if (keyboard) keyboard->type(input);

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
  outcome.status = status_of(child);
  outcome.err = err.read();
  return outcome;
}

Outcome run_game_on_files(const std::vector<std::string>& arguments, const std::string& input,
                          const std::string& output) {
  TemporaryFile err("");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  const pid_t child = spawn_game(arguments, actions);
  if (child < 0) throw std::runtime_error("cannot start " + std::string(CELLBOUND_BINARY));
  Outcome outcome;
  outcome.status = status_of(child);
  outcome.err = err.read();
  return outcome;
}

}  // namespace cellbound::testing
