#include "program/play_console.hpp"

#include <utility>

namespace cellbound {

PlayConsole::PlayConsole(Console& real, PlayFiles& files, const Options& options,
                         std::ostream& notices)
    : top_(&real) {
  if (files.replay) {
    top_ = &replay_.emplace(*top_, std::move(files.replay->lines), options.input_shown, notices);
  }
  if (files.recording.is_open()) {
    files.recording << recording_header(options.seed) << '\n';
    top_ = &recording_.emplace(*top_, files.recording);
  }
  if (files.transcript.is_open()) {
    files.transcript << transcript_header(options.seed, options.started) << '\n';
    top_ = &transcript_.emplace(*top_, files.transcript);
  }
  // Above the transcript, so that the transcript keeps what the player is told.
  if (options.screen_reader) top_ = &screen_reader_.emplace(*top_, options.input_shown);
}

}  // namespace cellbound
