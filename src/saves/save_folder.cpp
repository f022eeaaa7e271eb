#include "saves/save_folder.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "saves/save_limits.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  constexpr std::size_t chunk = 1 << 20;
  return ::_write(fd, data, static_cast<unsigned>(size < chunk ? size : chunk));
}
int FileSteps::fsync(int fd) { return ::_commit(fd); }
int FileSteps::rename(const char* from, const char* to) {
  // Replaces a file of the new name, as rename(2) does, and returns only once the new name is
  // on the disk.
  if (MoveFileExW(path_from_utf8(from).c_str(), path_from_utf8(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  errno = EACCES;
  return -1;
}

fs::path path_from_utf8(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}
std::string utf8_from_path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#else

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileSteps::fsync(int fd) { return ::fsync(fd); }
int FileSteps::rename(const char* from, const char* to) { return ::rename(from, to); }

// A Linux file name is bytes, taken as they are.
fs::path path_from_utf8(std::string_view name) { return fs::path(std::string(name)); }
std::string utf8_from_path(const fs::path& path) { return path.string(); }

#endif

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

// Opens a new temporary file in the folder for writing: its descriptor and its path (UTF-8),
// or -1.
std::pair<int, std::string> open_temporary(const fs::path& folder) {
#ifdef _WIN32
  // Windows has no mkstemp for wide names: a random name, created only if none stands there.
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        utf8_from_path(folder / fmt::format("save-{:08x}", std::uint32_t{device()}));
    const int fd = ::_wopen(path_from_utf8(path).c_str(),
                            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return {fd, path};
  }
  return {-1, ""};
#else
  std::string path = (folder / "save-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {-1, ""};
  // A saved game gets the permissions of any other file the player makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {-1, ""};
  }
  return {fd, path};
#endif
}

int close_file(int fd) {
#ifdef _WIN32
  return ::_close(fd);
#else
  return ::close(fd);
#endif
}

void remove_file(const std::string& path) {
  std::error_code error;
  fs::remove(path_from_utf8(path), error);
}

// Flushes the folder's list of names to the disk. Windows has done so in the rename.
void sync_folder(const fs::path& folder, FileSteps& steps) {
#ifndef _WIN32
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
    steps.fsync(fd);
    ::close(fd);
  }
#else
  (void)folder;
  (void)steps;
#endif
}

}  // namespace

bool SaveFolder::write(const std::string& file_name, std::string_view data) const {
  const fs::path unfinished = path_ / unfinished_folder;
  std::error_code error;
  fs::create_directory(unfinished, error);
  if (error || !fs::is_directory(unfinished, error)) return false;

  const auto [fd, temporary] = open_temporary(unfinished);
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
  written = close_file(fd) == 0 && written;
  const std::string target = utf8_from_path(path_ / path_from_utf8(file_name));
  if (!written || steps_->rename(temporary.c_str(), target.c_str()) != 0) {
    remove_file(temporary);
    return false;
  }
  // The new name itself reaches the disk with the folder.
  sync_folder(path_, *steps_);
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
