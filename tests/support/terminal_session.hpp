#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace cellbound::testing {

// Who hears the hang-up signal when the terminal closes.
enum class HangUpSignal {
  ToTheProgram,  // the program leads the terminal's session, as when a window runs it directly
  ToNobody,      // the signal goes to a leader that does not pass it on, as some shells do
};

// The size of a terminal's window, in characters.
struct TerminalWindow {
  int columns;
  int lines;
};

// The real program at a terminal of its own, as a player runs it: its standard input and output
// are a pseudo-terminal (its controlling terminal, unless the hang-up signal goes to nobody),
// so that closing the terminal hangs up on it; its standard error goes to a file. The
// environment is the test's. The window is the one the game asks for, unless told otherwise.
class TerminalSession {
 public:
  explicit TerminalSession(const std::vector<std::string>& arguments,
                           HangUpSignal hang_up = HangUpSignal::ToTheProgram,
                           TerminalWindow window = {110, 40});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Types keys at the keyboard (lines end in "\n"; "\x04" is Ctrl-D, the end of input;
  // "\x03" Ctrl-C), as the test goes on reading.
  void type(std::string_view keys);
  // Types keys at once, before reading anything more of what the program shows: a player who
  // types ahead while the game is still busy. A terminal takes a few kilobytes of them.
  void type_at_once(std::string_view keys);
  // Sends a signal to the program, as `kill` does.
  void send_signal(int signal);
  // Reads what the program shows until `text` has come after everything waited for before;
  // false when it does not come in a long while (or the program has ended without it).
  bool wait_for(std::string_view text,
                std::chrono::milliseconds patience = std::chrono::seconds(60));
  // Closes the terminal, as a closed window or a dropped connection does.
  void hang_up();
  // Waits for the program to end: its status, or 128 and the signal as a shell reports it.
  int wait();

  // Everything the terminal has shown so far, escapes and echoed keys included.
  const std::string& shown() const { return shown_; }
  // What the program wrote to standard error.
  std::string errors() const;

 private:
  // Reads what is there within the time given; false once the terminal has nothing more.
  bool read_some(std::chrono::milliseconds patience);

  int terminal_ = -1;  // the keyboard and screen end
  pid_t child_ = -1;
  std::string errors_path_;
  std::string shown_;
  std::size_t seen_ = 0;  // what wait_for has matched up to
  std::string pending_keys_;
};

}  // namespace cellbound::testing
