#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/line_counting_console.hpp"
#include "console/recording_console.hpp"
#include "console/replay_console.hpp"
#include "console/screen_reader_console.hpp"
#include "console/transcript_console.hpp"
#include "console/wrapping_console.hpp"
#include "core/console.hpp"
#include "program/play_files.hpp"
#include "program/replay_pace.hpp"

namespace cellbound {

// The console a game is played through, stacked on the real one as the command line asks: a
// terminal's window gets every line fitted to its width, a recording replayed feeds it (at a
// pace), a new recording and a transcript keep it (the transcript as the player is shown the
// game, before any line is fitted), and the screen-reader rendering tells it. Writes the first
// lines of the recording and the transcript. A transcript that can no longer be written is told
// once on `notices`, and the game goes on.
class PlayConsole {
 public:
  struct Options {
    bool screen_reader = false;
    bool input_shown = false;  // the real console shows typed lines, as a terminal does
    std::uint64_t seed = 0;
    bool undo = false;  // `undo` is a command of this game: a new recording says so
    std::chrono::system_clock::time_point started;
    bool fit_lines = false;  // the real console is a terminal's window, which lines are fitted to
    // How a replay is watched: unpaced, every replayed line follows at once.
    std::optional<ReplayPace> replay_pace;
  };

  PlayConsole(Console& real, PlayFiles& files, const Options& options, std::ostream& notices);
  PlayConsole(const PlayConsole&) = delete;
  PlayConsole& operator=(const PlayConsole&) = delete;

  Console& console() { return *top_; }
  // Whether a recording is being replayed still: some of its lines are still to be read.
  bool replaying() const { return replayed_ && replayed_->lines_read() < replay_lines_; }
  // Lines for the transcript alone, if one is kept, below what it holds: what sums up a game.
  void add_to_transcript(std::string_view lines) {
    if (transcript_) transcript_->add_lines(lines);
  }

 private:
  std::optional<WrappingConsole> wrapping_;
  std::optional<ReplayConsole> replay_;
  std::optional<ReplayPaceConsole> replay_pace_;
  std::optional<LineCountingConsole> replayed_;  // the lines read from the replay
  std::uint64_t replay_lines_ = 0;
  std::optional<RecordingConsole> recording_;
  std::optional<TranscriptConsole> transcript_;
  std::optional<ScreenReaderConsole> screen_reader_;
  Console* top_;
};

}  // namespace cellbound
