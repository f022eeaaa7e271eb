#include "saves/save_folder.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "saves/save_limits.hpp"

namespace cellbound {

namespace fs = std::filesystem;

namespace {

// Unfinished saves are written here, inside the saves folder: the listing shows plain files
// only, so nothing in this folder ever appears in it.
constexpr std::string_view unfinished_folder = ".unfinished";

FileSteps& system_steps() {
  static FileSteps steps;
  return steps;
}

// A path as a message shows it: a folder's name comes from outside the game (the environment
// names the kept game's), so its control characters never reach the terminal.
std::string shown_path(const fs::path& path) { return printable(utf8_from_path(path)); }

}  // namespace

namespace {

// The longest file name, in bytes on Linux and in UTF-16 units on Windows (never more than the
// UTF-8 bytes).
constexpr std::size_t max_file_name = 255;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name that Windows takes for a device, whatever follows its first dot: "con", "Nul.txt",
// "COM1 .tar.gz". The blanks before the dot do not count either.
bool windows_device_name(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper_stem;
  for (const char c : stem) upper_stem.push_back(upper(c));
  static constexpr std::array<std::string_view, 6> named = {"CON", "PRN",    "AUX",
                                                            "NUL", "CONIN$", "CONOUT$"};
  if (std::find(named.begin(), named.end(), upper_stem) != named.end()) return true;
  // COM0-COM9 and LPT0-LPT9, and the ports with a superscript one, two or three.
  if (upper_stem.size() < 4) return false;
  const std::string_view port = std::string_view(upper_stem).substr(0, 3);
  if (port != "COM" && port != "LPT") return false;
  const std::string_view digit = std::string_view(upper_stem).substr(3);
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\u00b9" ||
         digit == "\u00b2" || digit == "\u00b3";
}

}  // namespace

bool is_safe_save_name(std::string_view name, FileSystem rules) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.size() + save_suffix.size() > max_file_name) return false;
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  // Control characters of every kind, C1 (U+0080 to U+009F) too, as in a hero's name. Elsewhere
  // a Linux name is bytes: a byte that is no UTF-8 is a name's own, shown as '?'.
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<std::size_t> length = utf8_sequence(name, at);
    if (length && is_control_character(name.substr(at, *length))) return false;
    at += length.value_or(1);
  }
  if (rules == FileSystem::Posix) return true;
  if (name.find_first_of("<>:\"|?*") != std::string_view::npos) return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  return is_utf8(name) && !windows_device_name(name);
}

std::string_view save_name_rules(FileSystem rules) {
  if (rules == FileSystem::Posix) {
    return "it must not be empty, \".\" or \"..\" and must hold no '/', '\\' or control "
           "character.";
  }
  return "it must not be empty, \".\", \"..\" or a device name such as CON or NUL, must not end "
         "in a dot or a blank, and must hold no '/', '\\', control character or any of "
         "<>:\"|?*.";
}

SaveFolder::SaveFolder(fs::path path, FileSteps* steps)
    : path_(std::move(path)),
      staging_(path_ / unfinished_folder),
      steps_(steps ? steps : &system_steps()) {}

bool SaveFolder::exists() const {
  std::error_code error;
  return fs::symlink_status(path_, error).type() != fs::file_type::not_found && !error;
}

bool SaveFolder::create() const {
  std::error_code error;
  return fs::create_directory(path_, error) && !error;
}

SaveFolder::Entry SaveFolder::entry(const std::string& file_name) const {
  std::error_code error;
  switch (fs::symlink_status(path_ / path_from_utf8(file_name), error).type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
      return Entry::None;
    case fs::file_type::regular:
      return Entry::PlainFile;
    case fs::file_type::directory:
      return Entry::Folder;
    default:
      return Entry::Other;
  }
}

std::variant<std::vector<std::string>, std::string> SaveFolder::files() const {
  const std::string folder = shown_path(path_);
  std::error_code error;
  const fs::file_status status = fs::status(path_, error);
  if (status.type() == fs::file_type::not_found) {
    return fmt::format("No game has been saved here yet: there is no folder \"{}\".", folder);
  }
  if (!error && !fs::is_directory(status)) {
    return fmt::format("\"{}\" is not a folder, so no game can be saved or loaded here.", folder);
  }
  fs::directory_iterator entries(path_, error);
  std::vector<std::string> names;
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code kind_error;
    if (entries->is_regular_file(kind_error)) {
      names.push_back(utf8_from_path(entries->path().filename()));
    }
  }
  if (error) return fmt::format("The folder \"{}\" cannot be read: {}.", folder, error.message());
  // std::string compares as unsigned bytes.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// A temporary file older than this was left by a game that was killed while saving, where the
// system cannot tell whether a game still writes it: no save takes minutes.
constexpr auto stale_after = std::chrono::minutes(10);

// How often a save makes the folder of temporary files again when another game that has just
// saved removes it, empty, before this one's file is in it. Each time another game must have
// finished a save in that moment.
constexpr int staging_attempts = 100;

void remove_file(const std::string& path) {
  std::error_code error;
  fs::remove(path_from_utf8(path), error);
}

bool is_real_folder(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

}  // namespace

void SaveFolder::remove_stale_staged_files() const {
  if (!is_real_folder(staging_)) return;
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  fs::directory_iterator entries(staging_, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code file_error;
    if (entries->symlink_status(file_error).type() != fs::file_type::regular) continue;
    if (steps_->remove_if_abandoned(utf8_from_path(entries->path())) !=
        FileSteps::Leftover::Unknown) {
      continue;
    }
    const auto written = entries->last_write_time(file_error);
    if (!file_error && now - written > stale_after) fs::remove(entries->path(), file_error);
  }
}

SaveFolder::Staging SaveFolder::ready_staging() const {
  std::error_code error;
  const fs::file_type type = fs::symlink_status(staging_, error).type();
  if (type == fs::file_type::not_found) {
    fs::create_directory(staging_, error);
    // Another game may have made it at the same moment, or removed it since.
    const fs::file_type made = fs::symlink_status(staging_, error).type();
    if (made == fs::file_type::directory) return {};
    return {made == fs::file_type::not_found ? Staging::State::Gone : Staging::State::Failed, {}};
  }
  if (type == fs::file_type::directory) return {};
  // A plain file or a link of that name would fail every save; say so rather than blame the
  // name. It is not removed: it may be the player's.
  return {Staging::State::Failed,
          fmt::format("\"{}\" must be a folder; please move it away.", shown_path(staging_))};
}

SaveFolder::WriteResult SaveFolder::write(const std::string& file_name,
                                          std::string_view data) const {
  remove_stale_staged_files();
  const std::string target = utf8_from_path(path_ / path_from_utf8(file_name));
  StagingFile staged;
  // Another game that has just saved may remove the empty folder between our steps: make it
  // again then.
  for (int attempt = 0; attempt < staging_attempts && staged.fd < 0; ++attempt) {
    const Staging staging = ready_staging();
    if (staging.state == Staging::State::Gone) continue;
    if (staging.state == Staging::State::Failed) return {false, staging.reason};
    staged = steps_->create_temporary(staging_, target);
    if (staged.fd < 0 && errno != ENOENT) break;
  }
  if (staged.fd < 0) return {};

  bool written = true;
  for (std::size_t done = 0; written && done < data.size();) {
    const ssize_t count = steps_->write(staged.fd, data.data() + done, data.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
    } else {
      done += static_cast<std::size_t>(count);
    }
  }
  written = written && steps_->fsync(staged.fd) == 0;
  written = steps_->close(staged.fd) == 0 && written;
  WriteResult result;
  if (written && steps_->rename(staged.path.c_str(), target.c_str()) == 0) {
    // The new name itself reaches the disk with the folder.
    steps_->sync_folder(path_);
    result.written = true;
  } else {
    if (written && errno == EXDEV) {
      result.reason = fmt::format("\"{}\" must be on the same file system as \"{}\".",
                                  shown_path(staging_), shown_path(path_));
    }
    remove_file(staged.path);
  }
  if (staged.hold >= 0) steps_->close(staged.hold);
  // Removed only when empty: another game may be saving into it.
  if (is_real_folder(staging_)) {
    std::error_code error;
    fs::remove(staging_, error);
  }
  return result;
}

SaveFolder::ReadResult SaveFolder::read(const std::string& file_name) const {
  const fs::path file = path_ / path_from_utf8(file_name);
  // The typed name as messages show it, its suffix kept in sight.
  const std::string_view stem = std::string_view(file_name).substr(
      0,
      file_name.ends_with(save_suffix) ? file_name.size() - save_suffix.size() : file_name.size());
  const std::string shown_file = shown_name(stem) + file_name.substr(stem.size());
  const std::string shown = shown_path(path_ / path_from_utf8(shown_file));
  const auto failure = [&](int error) {
    return ReadResult{std::nullopt, fmt::format("'{}' cannot be read: {}.", shown,
                                                std::generic_category().message(error))};
  };
  const int fd = steps_->open_to_read(utf8_from_path(file));
  if (fd < 0) {
    if (errno != ENOENT) return failure(errno);
    return {std::nullopt, fmt::format("There is no saved game '{}' in the folder \"{}\".",
                                      shown_file, shown_path(path_))};
  }
  const auto too_large = [&](std::uint64_t size) {
    return ReadResult{std::nullopt,
                      fmt::format("'{}' is larger than any saved game ({} bytes).", shown, size)};
  };
  ReadResult result;
  OpenedFile opened;
  if (steps_->describe(fd, opened) != 0) {
    result = failure(errno);
  } else if (!opened.plain) {
    // A folder, a device or a pipe is no saved game, and reading one could wait forever.
    result.reason = fmt::format("'{}' is not a file.", shown);
  } else if (opened.size > max_save_bytes) {
    result = too_large(opened.size);
  } else {
    // Read to the end: the file may have grown since it was described.
    std::string bytes(static_cast<std::size_t>(opened.size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, max_save_bytes + 1));
      if (done > max_save_bytes) break;
      const ssize_t count = steps_->read(fd, bytes.data() + done, bytes.size() - done);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        if (count < 0) result = failure(errno);
        break;
      }
      done += static_cast<std::size_t>(count);
    }
    if (result.reason.empty()) {
      if (done > max_save_bytes) {
        result = too_large(done);
      } else {
        bytes.resize(done);
        result.bytes = std::move(bytes);
      }
    }
  }
  steps_->close(fd);
  return result;
}

}  // namespace cellbound
