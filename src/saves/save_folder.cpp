#include "saves/save_folder.hpp"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "saves/save_record.hpp"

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
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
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
    : path_(std::move(path)), steps_(steps ? steps : &system_steps()) {}

bool SaveFolder::exists() const {
  std::error_code error;
  return fs::symlink_status(path_, error).type() != fs::file_type::not_found && !error;
}

bool SaveFolder::create() const {
  std::error_code error;
  return fs::create_directory(path_, error) && !error;
}

bool SaveFolder::has_file(const std::string& file_name) const {
  std::error_code error;
  return fs::is_regular_file(path_ / path_from_utf8(file_name), error);
}

std::optional<std::vector<std::string>> SaveFolder::files() const {
  std::error_code error;
  if (!fs::is_directory(path_, error)) return std::nullopt;
  fs::directory_iterator entries(path_, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kind_error;
    if (entry.is_regular_file(kind_error)) {
      names.push_back(utf8_from_path(entry.path().filename()));
    }
  }
  return names;
}

namespace {

void remove_file(const std::string& path) {
  std::error_code error;
  fs::remove(path_from_utf8(path), error);
}

}  // namespace

bool SaveFolder::write(const std::string& file_name, std::string_view data) const {
  const fs::path unfinished = path_ / unfinished_folder;
  std::error_code error;
  fs::create_directory(unfinished, error);
  if (error || !fs::is_directory(unfinished, error)) return false;

  const auto [fd, temporary] = steps_->create_temporary(unfinished);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < data.size();) {
    const ssize_t count = steps_->write(fd, data.data() + done, data.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
    } else {
      done += static_cast<std::size_t>(count);
    }
  }
  written = written && steps_->fsync(fd) == 0;
  written = steps_->close(fd) == 0 && written;
  const std::string target = utf8_from_path(path_ / path_from_utf8(file_name));
  if (!written || steps_->rename(temporary.c_str(), target.c_str()) != 0) {
    remove_file(temporary);
    return false;
  }
  // The new name itself reaches the disk with the folder.
  steps_->sync_folder(path_);
  return true;
}

std::variant<fs::path, std::string> SaveFolder::readable(const std::string& file_name) const {
  const fs::path file = path_ / path_from_utf8(file_name);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    return fmt::format("There is no saved game '{}' in the folder \"{}\".",
                       utf8_from_path(file.filename()), utf8_from_path(path_));
  }
  if (error) return fmt::format("'{}' cannot be read: {}.", utf8_from_path(file), error.message());
  // A folder, a device or a pipe is no saved game, and reading one could wait forever.
  if (!fs::is_regular_file(status)) return fmt::format("'{}' is not a file.", utf8_from_path(file));
  const auto size = fs::file_size(file, error);
  if (error) return fmt::format("'{}' cannot be read: {}.", utf8_from_path(file), error.message());
  if (size > max_save_bytes) {
    return fmt::format("'{}' is larger than any saved game ({} bytes).", utf8_from_path(file),
                       size);
  }
  return file;
}

}  // namespace cellbound
