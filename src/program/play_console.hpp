#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "console/line_counting_console.hpp"
#include "console/screen_reader_console.hpp"
#include "console/transcript_console.hpp"
#include "core/console.hpp"
#include "program/play_files.hpp"
#include "program/recording.hpp"

namespace cellbound {

// The console a game is played through, stacked on the real one as the command line asks: a
// recording replayed feeds it, a new recording and a transcript keep it (the transcript as the
// player is shown the game), and the screen-reader rendering tells it. Writes the first lines of
// the recording and the transcript. A transcript that can no longer be written is told once on
// `notices`, and the game goes on.
class PlayConsole {
 public:
  struct Options {
    bool screen_reader = false;
    bool input_shown = false;  // the real console shows typed lines, as a terminal does
    std::uint64_t seed = 0;
    std::chrono::system_clock::time_point started;
  };

  PlayConsole(Console& real, PlayFiles& files, const Options& options, std::ostream& notices);
  PlayConsole(const PlayConsole&) = delete;
  PlayConsole& operator=(const PlayConsole&) = delete;

  Console& console() { return *top_; }
  // Whether a recording is being replayed still: some of its lines are still to be read.
  bool replaying() const { return replayed_ && replayed_->lines_read() < replay_lines_; }

 private:
  std::optional<ReplayConsole> replay_;
  std::optional<LineCountingConsole> replayed_;  // the lines read from the replay
  std::uint64_t replay_lines_ = 0;
  std::optional<RecordingConsole> recording_;
  std::optional<TranscriptConsole> transcript_;
  std::optional<ScreenReaderConsole> screen_reader_;
  Console* top_;
};

}  // namespace cellbound
