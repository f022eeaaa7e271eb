#include "saves/save_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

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

ssize_t FileSteps::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileSteps::fsync(int fd) { return ::fsync(fd); }
int FileSteps::rename(const char* from, const char* to) { return ::rename(from, to); }

bool is_safe_save_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.size() + save_suffix.size() > NAME_MAX) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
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

std::optional<std::vector<std::string>> SaveFolder::files() const {
  std::error_code error;
  if (!fs::is_directory(path_, error)) return std::nullopt;
  fs::directory_iterator entries(path_, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kind_error;
    if (entry.is_regular_file(kind_error)) names.push_back(entry.path().filename().string());
  }
  return names;
}

bool SaveFolder::write(const std::string& file_name, std::string_view data) const {
  const fs::path unfinished = path_ / unfinished_folder;
  std::error_code error;
  fs::create_directory(unfinished, error);
  if (error || !fs::is_directory(unfinished, error)) return false;

  std::string temporary = (unfinished / "save-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // A saved game gets the permissions of any other file the player makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(fd, 0666 & ~mask) == 0;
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
  written = ::close(fd) == 0 && written;
  const fs::path target = path_ / file_name;
  if (!written || steps_->rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name itself reaches the disk with the folder.
  if (const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
    steps_->fsync(folder);
    ::close(folder);
  }
  return true;
}

std::variant<fs::path, std::string> SaveFolder::readable(const std::string& file_name) const {
  const fs::path file = path_ / file_name;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    return fmt::format("There is no saved game '{}' in the folder \"{}\".",
                       file.filename().string(), path_.string());
  }
  if (error) return fmt::format("'{}' cannot be read: {}.", file.string(), error.message());
  // A folder, a device or a pipe is no saved game, and reading one could wait forever.
  if (!fs::is_regular_file(status)) return fmt::format("'{}' is not a file.", file.string());
  const auto size = fs::file_size(file, error);
  if (error) return fmt::format("'{}' cannot be read: {}.", file.string(), error.message());
  if (size > max_save_bytes) {
    return fmt::format("'{}' is larger than any saved game ({} bytes).", file.string(), size);
  }
  return file;
}

}  // namespace cellbound
