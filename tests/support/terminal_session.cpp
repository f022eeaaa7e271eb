// The real program at a pseudo-terminal, as a player runs it.
#include "support/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts the program on the far end of a pseudo-terminal and plays the person at it, from spawn to
// exit status. One non-blocking descriptor carries both keys and screen, and read_some is the one
// place that reads it, sending queued keys on the way. wait_for and wait both advance by calling
// it, so keys given to type leave only while one of these runs. Output piles up in shown_, which
// wait_for searches from seen_ onwards.
extern char** environ;

namespace cellbound::testing {

TerminalSession::TerminalSession(const std::vector<std::string>& arguments, HangUpSignal hang_up,
                                 TerminalWindow window) {
  // O_NOCTTY keeps this end from becoming the controlling terminal of the test process itself.
  terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string device = ptsname(terminal_);
  const winsize size{static_cast<unsigned short>(window.lines),
                     static_cast<unsigned short>(window.columns), 0, 0};
  // The size is set before the spawn, so the program finds it at its first look.
  ioctl(terminal_, TIOCSWINSZ, &size);
  const char* folder = std::getenv("TMPDIR");
  errors_path_ = std::string(folder ? folder : "/tmp") + "/cellbound-errors-XXXXXX";
  const int errors_fd = mkstemp(errors_path_.data());
  if (errors_fd < 0) throw std::runtime_error("cannot create a temporary file");
  // Only the name is kept, which mkstemp has written over the X's; the child opens the file itself
  // as descriptor 2.
  close(errors_fd);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own, whose controlling terminal is the first terminal it opens; or the
  // test's session, and a terminal that is nobody's.
  const bool leader = hang_up == HangUpSignal::ToTheProgram;
  // A file-size limit ends the program as a shell starts it, whatever the test does with it.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | (leader ? POSIX_SPAWN_SETSID : 0));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the child after the new session is made, so a leader without a terminal
  // can gain this one by opening it.
  posix_spawn_file_actions_addopen(&actions, 0, device.c_str(), leader ? O_RDWR : O_RDWR | O_NOCTTY,
                                   0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  posix_spawn_file_actions_addopen(&actions, 2, errors_path_.c_str(), O_WRONLY | O_TRUNC, 0);
  // A copy of this end left open in the child would keep the terminal alive after hang_up closes
  // the test's own.
  posix_spawn_file_actions_addclose(&actions, terminal_);
  std::vector<char*> argv{const_cast<char*>(CELLBOUND_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int spawned =
      posix_spawn(&child_, CELLBOUND_BINARY, &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The destructor does not run when a constructor throws, so the terminal and the file are
  // cleared up here.
  if (spawned != 0) {
    close(terminal_);
    std::remove(errors_path_.c_str());
    throw std::runtime_error("cannot start " + std::string(CELLBOUND_BINARY));
  }
  // With O_NONBLOCK, a read or write that finds nothing to do gives EAGAIN instead of stalling the
  // test.
  fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
}

TerminalSession::~TerminalSession() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
  std::remove(errors_path_.c_str());
}

void TerminalSession::type(std::string_view keys) { pending_keys_ += keys; }

void TerminalSession::type_at_once(std::string_view keys) {
  while (!keys.empty()) {
    pollfd watched{terminal_, POLLOUT, 0};
    if (poll(&watched, 1, 60000) <= 0) throw std::runtime_error("the terminal takes no keys");
    // A write may take only part of the keys; the rest goes round again after the next poll.
    const ssize_t typed = write(terminal_, keys.data(), keys.size());
    if (typed < 0 && errno != EAGAIN && errno != EINTR) {
      throw std::runtime_error("the terminal takes no keys");
    }
    if (typed > 0) keys.remove_prefix(static_cast<std::size_t>(typed));
  }
}

void TerminalSession::send_signal(int signal) { kill(child_, signal); }

bool TerminalSession::read_some(std::chrono::milliseconds patience) {
  if (terminal_ < 0) return false;
  // POLLOUT is asked for only while keys are queued: a terminal ready for typing would otherwise
  // end each poll at once, and the callers would spin.
  pollfd watched{terminal_, static_cast<short>(POLLIN | (pending_keys_.empty() ? 0 : POLLOUT)), 0};
  if (poll(&watched, 1, static_cast<int>(patience.count())) < 0) return errno == EINTR;
  if (!pending_keys_.empty() && (watched.revents & POLLOUT)) {
    const ssize_t typed = write(terminal_, pending_keys_.data(), pending_keys_.size());
    if (typed > 0) pending_keys_.erase(0, static_cast<std::size_t>(typed));
  }
  if (watched.revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[4096];
    const ssize_t got = read(terminal_, buffer, sizeof buffer);
    if (got > 0) {
      shown_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      return false;  // the program has closed its end (EIO on Linux)
    }
  }
  return true;
}

bool TerminalSession::wait_for(std::string_view text, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (const auto found = shown_.find(text, seen_); found != std::string::npos) {
      // Moving past the match makes a repeated text count once each time: with "abcabc" shown, the
      // first wait for "abc" leaves seen_ at 3, the second at 6.
      seen_ = found + text.size();
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !read_some(std::min(left, std::chrono::milliseconds(200)))) {
      return shown_.find(text, seen_) != std::string::npos;
    }
  }
}

void TerminalSession::hang_up() {
  close(terminal_);
  // The -1 makes read_some return false and keeps the destructor from closing the descriptor
  // again.
  terminal_ = -1;
}

int TerminalSession::wait() {
  // What is still to be typed goes in, and what the program still shows is read, so that it
  // never waits on a full terminal. A program that is still running after a long while is
  // stopped, so that a fault fails the test rather than hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) != child_) {
    if (std::chrono::steady_clock::now() > deadline) kill(child_, SIGKILL);
    if (!read_some(std::chrono::milliseconds(50))) {
      waitpid(child_, &status, 0);
      break;
    }
  }
  // The child is reaped, so its number may pass to another process; -1 stops the destructor from
  // killing that one.
  child_ = -1;
  while (read_some(std::chrono::milliseconds(0))) {
    pollfd watched{terminal_, POLLIN, 0};
    // read_some also returns true when nothing was there, so this check is what ends the loop on a
    // quiet terminal.
    if (poll(&watched, 1, 0) <= 0) break;
  }
  // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string TerminalSession::errors() const {
  std::ostringstream text;
  text << std::ifstream(errors_path_, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace cellbound::testing
