#include "program/play_files.hpp"

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <tuple>
#include <utility>

#include "cellbound_version.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

FileSteps& system_file_steps() {
  static FileSteps steps;
  return steps;
}

// A file name in quotes, as it may be shown on a terminal.
std::string quoted_file_name(const std::string& path) { return "'" + shown_name(path) + "'"; }

bool names_a_folder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path_from_utf8(path), ignored);
}

// Why the last step failed, in the system's words. A FIFO that nobody reads, opened without
// waiting, fails with ENXIO: it is no file to write.
std::string reason_of(int error) {
  if (error == ENXIO) return "it is not a file";
  return error != 0 ? std::strerror(error) : "it cannot be opened";
}

// A file opened by name, and what it is.
struct NamedFile {
  int fd = -1;
  bool created = false;
  OpenedFile what;
};

// Opens a file to read or to write at its end without waiting, and keeps it only if it is a
// plain file; otherwise why not, after `failure`.
std::variant<NamedFile, std::string> open_plain(FileSteps& steps, const std::string& path,
                                                bool to_write, const std::string& failure) {
  if (names_a_folder(path)) return failure + "it is a folder";
  NamedFile file;
  errno = 0;
  file.fd = to_write ? steps.open_to_append(path, file.created) : steps.open_to_read(path);
  if (file.fd < 0) return failure + reason_of(errno);
  std::string wrong;
  if (steps.describe(file.fd, file.what) != 0 || steps.wait_on(file.fd) != 0) {
    wrong = reason_of(errno);
  } else if (!file.what.plain) {
    // A pipe or a device: reading or writing one could wait forever, or never end.
    wrong = "it is not a file";
  }
  if (wrong.empty()) return file;
  steps.close(file.fd);
  return failure + wrong;
}

// Whether the system numbers both files, and they are one.
bool same_identity(const OpenedFile& a, const OpenedFile& b) {
  return (a.device | a.identity) != 0 && (b.device | b.identity) != 0 && a.device == b.device &&
         a.identity == b.identity;
}

bool same_file(const NamedFile& a, const std::string& a_path, const NamedFile& b,
               const std::string& b_path) {
  const bool known =
      (a.what.device | a.what.identity) != 0 && (b.what.device | b.what.identity) != 0;
  if (known) return same_identity(a.what, b.what);
  // A system that does not number its files: as the file system compares them.
  std::error_code ignored;
  return std::filesystem::equivalent(path_from_utf8(a_path), path_from_utf8(b_path), ignored);
}

// Whether a plain file that is not empty ends in the middle of a line.
bool ends_mid_line(FileSteps& steps, const std::string& path) {
  const int fd = steps.open_to_read(path);
  if (fd < 0) return false;
  OpenedFile what;
  char last = '\n';
  if (steps.describe(fd, what) == 0 && what.plain && what.size > 0 &&
      steps.seek(fd, what.size - 1) == 0 && steps.read(fd, &last, 1) != 1) {
    last = '\n';
  }
  steps.close(fd);
  return last != '\n';
}

// The files opened so far: closed again, and those that were created removed, unless kept.
class OpenedFiles {
 public:
  explicit OpenedFiles(FileSteps& steps) : steps_(steps) {}
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;
  ~OpenedFiles() {
    for (auto& [file, path] : files_) {
      if (file.fd < 0) continue;
      steps_.close(file.fd);
      std::error_code ignored;
      if (file.created) std::filesystem::remove(path_from_utf8(path), ignored);
    }
  }
  NamedFile& add(NamedFile file, const std::string& path) {
    return files_.emplace_back(file, path).first;
  }
  // The descriptor, no longer closed here.
  int keep(NamedFile& file) { return std::exchange(file.fd, -1); }

 private:
  FileSteps& steps_;
  std::deque<std::pair<NamedFile, std::string>> files_;  // where each stays
};

}  // namespace

PlayOutputFile::PlayOutputFile(FileSteps& steps, int fd, std::string name)
    : steps_(steps),
      fd_(fd),
      name_(std::move(name)),
      stream_(
          [this](const char* data, std::size_t size) { return steps_.write(fd_, data, size); }) {
  stream() << std::unitbuf;
}

PlayOutputFile::~PlayOutputFile() {
  stream_.finish();
  steps_.close(fd_);
}

PlayReplayFile::PlayReplayFile(FileSteps& steps, int fd, std::string name, RecordingSummary summary)
    : steps_(steps), fd_(fd), name_(std::move(name)), summary_(std::move(summary)) {}

PlayReplayFile::~PlayReplayFile() { steps_.close(fd_); }

RecordedLines PlayReplayFile::lines() {
  if (steps_.seek(fd_, 0) != 0) return RecordedLines(source_of({}), 0);
  return RecordedLines(
      [this](char* data, std::size_t size) { return steps_.read(fd_, data, size); }, summary_.end);
}

std::variant<std::unique_ptr<PlayFiles>, std::string> open_play_files(const CommandLine& asked,
                                                                      FileSteps* given_steps,
                                                                      StandardStreams standard) {
  FileSteps& steps = given_steps ? *given_steps : system_file_steps();
  auto files = std::make_unique<PlayFiles>();
  OpenedFiles opened(steps);

  NamedFile* replay = nullptr;
  RecordingSummary summary;
  if (asked.replay) {
    auto file = open_plain(steps, *asked.replay, false,
                           "cannot replay " + quoted_file_name(*asked.replay) + ": ");
    if (auto* error = std::get_if<std::string>(&file)) return std::move(*error);
    replay = &opened.add(std::get<NamedFile>(file), *asked.replay);
    const int fd = replay->fd;
    auto checked = check_recording(
        [&steps, fd](char* data, std::size_t size) { return steps.read(fd, data, size); });
    if (auto* damage = std::get_if<std::string>(&checked)) {
      return quoted_file_name(*asked.replay) +
             " is not a recording that cellbound can replay: " + *damage;
    }
    summary = std::get<RecordingSummary>(std::move(checked));
    if (summary.version != version) {
      files->warnings.push_back(quoted_file_name(*asked.replay) + " was recorded with cellbound " +
                                shown_name(summary.version) + ", not " + version +
                                ": it may play differently");
    }
    if (summary.cut_last_line) {
      files->warnings.push_back(quoted_file_name(*asked.replay) +
                                " ends in a line without a line break, which is left out");
    }
  }

  // Nothing is emptied or written before every file has been found fit.
  NamedFile* recording = nullptr;
  if (asked.record) {
    auto file =
        open_plain(steps, *asked.record, true,
                   "cannot write the recording to " + quoted_file_name(*asked.record) + ": ");
    if (auto* error = std::get_if<std::string>(&file)) return std::move(*error);
    recording = &opened.add(std::get<NamedFile>(file), *asked.record);
  }
  NamedFile* transcript = nullptr;
  if (asked.transcript) {
    auto file =
        open_plain(steps, *asked.transcript, true,
                   "cannot write the transcript to " + quoted_file_name(*asked.transcript) + ": ");
    if (auto* error = std::get_if<std::string>(&file)) return std::move(*error);
    transcript = &opened.add(std::get<NamedFile>(file), *asked.transcript);
  }

  // One file under two names would hold two things at once, and a transcript would be taken
  // for a recording.
  const auto one_file = [](const char* first, const std::string& first_path, const char* second,
                           const std::string& second_path) {
    std::string names = quoted_file_name(first_path);
    if (second_path != first_path) names += " and " + quoted_file_name(second_path);
    return std::string("options '") + first + "' and '" + second + "' name the same file: " + names;
  };
  if (transcript && recording &&
      same_file(*recording, *asked.record, *transcript, *asked.transcript)) {
    return one_file("--record", *asked.record, "--transcript", *asked.transcript);
  }
  if (transcript && replay && same_file(*replay, *asked.replay, *transcript, *asked.transcript)) {
    return one_file("--replay", *asked.replay, "--transcript", *asked.transcript);
  }
  files->recording_continues_replay =
      recording && replay && same_file(*replay, *asked.replay, *recording, *asked.record);
  // The game would read back what it writes (for ever, when it records what it reads), or
  // write two things into one file.
  for (const auto& [stream, fd] :
       {std::pair{"input", standard.input}, std::pair{"output", standard.output}}) {
    OpenedFile what;
    if (fd < 0 || steps.describe(fd, what) != 0 || !what.plain) continue;
    for (const auto& [option, file, path] :
         {std::tuple{"--record", recording, &asked.record},
          std::tuple{"--transcript", transcript, &asked.transcript},
          std::tuple{"--replay", replay, &asked.replay}}) {
      if (file && same_identity(file->what, what)) {
        return std::string("option '") + option + "' names the file of the standard " + stream +
               ": " + quoted_file_name(**path);
      }
    }
  }
  if (recording && !files->recording_continues_replay && recording->what.size > 0) {
    // A recording replaces no file: what stands there may be the player's own moves.
    return "cannot write the recording to " + quoted_file_name(*asked.record) +
           ": it is not empty; to continue it, use --replay " + quoted_file_name(*asked.record) +
           " --record " + quoted_file_name(*asked.record);
  }

  if (recording) {
    // A recording replayed and recorded on keeps every line it holds until the game has gone
    // past them; only the piece of a line that a stopped game left at its end goes.
    const std::uint64_t kept = files->recording_continues_replay ? summary.end : 0;
    const bool cut = files->recording_continues_replay ? summary.cut_last_line : true;
    if (cut && steps.truncate(recording->fd, kept) != 0) {
      return "cannot write the recording to " + quoted_file_name(*asked.record) + ": " +
             reason_of(errno);
    }
    files->recording =
        std::make_unique<PlayOutputFile>(steps, opened.keep(*recording), *asked.record);
  }
  if (transcript) {
    const bool mid_line = !transcript->created && ends_mid_line(steps, *asked.transcript);
    files->transcript =
        std::make_unique<PlayOutputFile>(steps, opened.keep(*transcript), *asked.transcript);
    if (mid_line) files->transcript->stream() << '\n';
  }
  if (replay) {
    files->replay = std::make_unique<PlayReplayFile>(steps, opened.keep(*replay), *asked.replay,
                                                     std::move(summary));
  }
  return files;
}

}  // namespace cellbound
