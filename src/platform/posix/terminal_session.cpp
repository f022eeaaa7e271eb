#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform.hpp"

namespace cellbound {

namespace {

volatile std::sig_atomic_t terminal_hung_up = 0;
volatile std::sig_atomic_t player_interrupted = 0;
bool watching_terminal = false;

// Only note it: the read that waits returns (interrupted, or at the end of the terminal's
// input), and the game ends as at the end of input. The game was kept at its last room screen.
extern "C" void note_hang_up(int) { terminal_hung_up = 1; }
extern "C" void note_interrupt(int) { player_interrupted = 1; }

void note_signal(int signal, void (*note)(int)) {
  // Started to ignore it (nohup, a game started in the background): it stays ignored.
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read that waits is interrupted
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool input_is_terminal() { return ::isatty(STDIN_FILENO) != 0; }

bool keeps_game() { return input_is_terminal(); }

void end_game_on_hang_up() {
  watching_terminal = input_is_terminal();
  note_signal(SIGHUP, note_hang_up);
}

void end_game_on_interrupt() { note_signal(SIGINT, note_interrupt); }

bool interrupted() { return player_interrupted != 0; }

void end_as_interrupted() {
  std::signal(SIGINT, SIG_DFL);
  std::raise(SIGINT);
}

// A write past the limit then fails with EFBIG, which every writer handles as the write error it
// is, instead of SIGXFSZ ending the program in the middle of a save.
void fail_writes_at_file_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

// The signal goes to the terminal's session leader, which is not always the game (a shell that
// does not pass it on): a terminal that hung up also answers every question with EIO.
bool hung_up() {
  if (terminal_hung_up != 0) return true;
  termios settings{};
  return watching_terminal && ::tcgetattr(STDIN_FILENO, &settings) != 0 && errno == EIO;
}

}  // namespace cellbound
