#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "console/output_buffer.hpp"
#include "console/recording.hpp"
#include "core/file_steps.hpp"
#include "program/command_line.hpp"

namespace cellbound {

// A file the game writes as it goes (a transcript, a recording), open at its end. Every write
// goes to the file at once; after the first that fails, none does, and `failure` says why.
class PlayOutputFile {
 public:
  PlayOutputFile(FileSteps& steps, int fd, std::string name);
  PlayOutputFile(const PlayOutputFile&) = delete;
  PlayOutputFile& operator=(const PlayOutputFile&) = delete;
  ~PlayOutputFile();

  std::ostream& stream() { return stream_.stream(); }
  std::error_code failure() { return stream_.finish(); }
  // The name as given on the command line.
  const std::string& name() const { return name_; }

 private:
  FileSteps& steps_;
  int fd_;
  std::string name_;
  WriteStream stream_;
};

// A recording to replay, checked through and open at its start.
class PlayReplayFile {
 public:
  PlayReplayFile(FileSteps& steps, int fd, std::string name, RecordingSummary summary);
  PlayReplayFile(const PlayReplayFile&) = delete;
  PlayReplayFile& operator=(const PlayReplayFile&) = delete;
  ~PlayReplayFile();

  const RecordingSummary& summary() const { return summary_; }
  const std::string& name() const { return name_; }
  // Its lines, read from the file as the game asks for them; once only.
  RecordedLines lines();

 private:
  FileSteps& steps_;
  int fd_;
  std::string name_;
  RecordingSummary summary_;
};

// The files that the command line names, opened before the game starts, so that a name that
// cannot be used stops the game before it begins rather than losing it later.
struct PlayFiles {
  std::unique_ptr<PlayOutputFile> transcript;  // open at its end when a transcript is asked for
  std::unique_ptr<PlayOutputFile> recording;   // emptied, or the replay's own file at its end
  std::unique_ptr<PlayReplayFile> replay;
  // The recording is the file replayed: it keeps its lines, and the typed lines that follow the
  // replayed ones are added to its end.
  bool recording_continues_replay = false;
  std::vector<std::string> warnings;  // for standard error, before the game starts
};

// The descriptors of the game's standard input and output.
struct StandardStreams {
  int input = 0;
  int output = 1;
};

// Opens the files, or gives the one line that says why one cannot be used ("cannot write the
// transcript to 'x': Permission denied"). Opening never waits: each must be a plain file, or a
// new one. No two may be one file (whatever their names), except a recording replayed and
// recorded on, and none the file of the standard input or output. A recording goes only into a
// new or empty file, or continues the one replayed. The recording to replay is read through
// first, a line at a time. On failure every file stays as it was, and a file that was created
// is removed again.
std::variant<std::unique_ptr<PlayFiles>, std::string> open_play_files(
    const CommandLine& asked, FileSteps* steps = nullptr, StandardStreams standard = {});

}  // namespace cellbound
