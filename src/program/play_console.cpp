#include "program/play_console.hpp"

#include <functional>
#include <utility>

#include "console/recording.hpp"
#include "core/utf8.hpp"

namespace cellbound {

PlayConsole::PlayConsole(Console& real, PlayFiles& files, const Options& options,
                         std::ostream& notices)
    : top_(&real) {
  // Below every console that keeps the game, so that what they keep is never fitted.
  if (options.fit_lines) top_ = &wrapping_.emplace(*top_);
  if (files.replay) {
    top_ = &replay_.emplace(*top_, files.replay->lines(), options.input_shown, notices);
    if (options.replay_pace) {
      top_ = &replay_pace_.emplace(*replay_, *options.replay_pace, notices);
    }
    top_ = &replayed_.emplace(*top_);
    replay_lines_ = files.replay->summary().lines;
  }
  if (files.recording) {
    std::function<bool()> already_recorded;
    if (files.recording_continues_replay && replay_) {
      // The replayed lines are in the file already; the typed ones are added after them.
      already_recorded = [this] { return !replay_->handed_over(); };
    } else {
      files.recording->stream() << recording_header(options.seed, options.undo) << '\n';
    }
    top_ = &recording_.emplace(*top_, files.recording->stream(), std::move(already_recorded));
  }
  if (files.transcript) {
    PlayOutputFile& file = *files.transcript;
    file.stream() << transcript_header(options.seed, options.started) << '\n';
    // At a terminal the word goes below the prompt, which the console then shows again.
    const bool terminal = options.input_shown;
    top_ = &transcript_.emplace(
        *top_, file.stream(),
        [&file, &notices, terminal] {
          notices << (terminal ? "\n" : "")
                  << "cellbound: warning: cannot write the transcript to '"
                  << shown_name(file.name()) << "': " << file.failure().message()
                  << "; the game goes on without it\n"
                  << std::flush;
        },
        terminal);
  }
  // Above the transcript, so that the transcript keeps what the player is told.
  if (options.screen_reader) top_ = &screen_reader_.emplace(*top_, options.input_shown);
}

}  // namespace cellbound
