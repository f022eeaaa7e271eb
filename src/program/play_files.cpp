#include "program/play_files.hpp"

#include "core/utf8.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cellbound_version.hpp"

namespace cellbound {

namespace {

// A file name in quotes, as it may be shown on a terminal.
std::string quoted_file_name(const std::string& path) { return "'" + printable(path) + "'"; }

bool is_folder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(std::filesystem::path(path), ignored);
}

// Why the last open failed, in the system's words.
std::string system_reason() {
  const int error = errno;
  return error != 0 ? std::strerror(error) : "it cannot be opened";
}

// Whether a file that is not empty ends in the middle of a line.
bool ends_mid_line(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file || file.tellg() <= 0) return false;
  file.seekg(-1, std::ios::end);
  char last = '\n';
  file.get(last);
  return last != '\n';
}

std::optional<std::string> open_for_writing(std::ofstream& stream, const std::string& path,
                                            std::ios::openmode mode, const std::string& what) {
  const std::string failure = "cannot write " + what + " to " + quoted_file_name(path) + ": ";
  if (is_folder(path)) return failure + "it is a folder";
  errno = 0;
  stream.open(path, std::ios::binary | mode);
  if (!stream.is_open()) return failure + system_reason();
  stream << std::unitbuf;
  return std::nullopt;
}

std::variant<Recording, std::string> read_recording(const std::string& path) {
  const std::string failure = "cannot replay " + quoted_file_name(path) + ": ";
  if (is_folder(path)) return failure + "it is a folder";
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return failure + system_reason();
  std::string text;
  char chunk[64 * 1024];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (text.size() > largest_recording_bytes) {
      return failure + "it is far too large for a recording";
    }
  }
  if (file.bad()) return failure + "it cannot be read";
  auto parsed = parse_recording(text);
  if (auto* damage = std::get_if<std::string>(&parsed)) {
    return quoted_file_name(path) + " is not a recording that cellbound can replay: " + *damage;
  }
  return parsed;
}

}  // namespace

std::variant<std::unique_ptr<PlayFiles>, std::string> open_play_files(const CommandLine& asked) {
  auto files = std::make_unique<PlayFiles>();
  if (asked.replay) {
    auto read = read_recording(*asked.replay);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    files->replay = std::move(std::get<Recording>(read));
    if (files->replay->version != version) {
      files->warnings.push_back(quoted_file_name(*asked.replay) + " was recorded with cellbound " +
                                printable(files->replay->version) + ", not " + version +
                                ": it may play differently");
    }
  }
  // Appending first, so that a recording is not emptied when another file then fails.
  if (asked.record) {
    if (auto error =
            open_for_writing(files->recording, *asked.record, std::ios::app, "the recording")) {
      return std::move(*error);
    }
  }
  bool transcript_mid_line = false;
  if (asked.transcript) {
    transcript_mid_line = ends_mid_line(*asked.transcript);
    if (auto error = open_for_writing(files->transcript, *asked.transcript, std::ios::app,
                                      "the transcript")) {
      return std::move(*error);
    }
  }
  if (transcript_mid_line) files->transcript << '\n';
  if (asked.record) {
    files->recording.close();
    if (auto error =
            open_for_writing(files->recording, *asked.record, std::ios::trunc, "the recording")) {
      return std::move(*error);
    }
  }
  return files;
}

}  // namespace cellbound
