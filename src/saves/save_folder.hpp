#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cellbound {

inline constexpr std::string_view saves_folder_name = "Saved games";
inline constexpr std::string_view save_suffix = ".sav";

// The steps by which a saved game reaches the disk. The game uses the system's; a test can
// make any of them fail part-way, as a full disk would.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // Writes some of the bytes, as write(2): the count written, or -1 with errno set.
  virtual ssize_t write(int fd, const char* data, std::size_t size);
  virtual int fsync(int fd);
  virtual int rename(const char* from, const char* to);
};

// A typed name that may name a file in the saves folder: not empty, not "." or "..", no path
// separator, no NUL or other control character, and short enough for a file name.
bool is_safe_save_name(std::string_view name);

// The folder "Saved games" and the files in it. Only the save and load screens use it.
class SaveFolder {
 public:
  explicit SaveFolder(std::filesystem::path path = std::filesystem::path(saves_folder_name),
                      FileSteps* steps = nullptr);

  const std::filesystem::path& path() const { return path_; }
  // Whether anything at all stands under the folder's name.
  bool exists() const;
  bool create() const;
  // The names of the plain files in the folder, in the order the file system lists them; none
  // when the folder is missing, is not a folder or cannot be read.
  std::optional<std::vector<std::string>> files() const;

  // Writes a whole file under the given name so that it either stands complete or not at all:
  // the data goes to a temporary file out of the listing's sight, is flushed to the disk, and
  // only then takes the name. On failure an earlier file of that name stays as it was and the
  // temporary file is gone.
  bool write(const std::string& file_name, std::string_view data) const;

  // The path of a saved game's file, or why it cannot be read (one line).
  std::variant<std::filesystem::path, std::string> readable(const std::string& file_name) const;

 private:
  std::filesystem::path path_;
  FileSteps* steps_;
};

}  // namespace cellbound
