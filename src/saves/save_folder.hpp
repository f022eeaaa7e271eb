#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/file_steps.hpp"

namespace cellbound {

inline constexpr std::string_view saves_folder_name = "Saved games";
inline constexpr std::string_view save_suffix = ".sav";

// A typed name that may name a file in the saves folder: not empty, not "." or "..", no path
// separator, no NUL or other control character, and short enough for a file name. On Windows,
// also none of the names that its file system misreads or cannot hold: a device name (CON,
// PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, CONIN$, CONOUT$) in any case and with any suffix, a name
// ending in a dot or a blank, one holding any of <>:"|?*, and one that is not UTF-8.
bool is_safe_save_name(std::string_view name, FileSystem rules = native_file_system);

// What a safe name is, in one sentence for the player.
std::string_view save_name_rules(FileSystem rules = native_file_system);

// The folder "Saved games" and the files in it. Only the save and load screens use it.
class SaveFolder {
 public:
  explicit SaveFolder(std::filesystem::path path = std::filesystem::path(saves_folder_name),
                      FileSteps* steps = nullptr);

  const std::filesystem::path& path() const { return path_; }
  // Whether anything at all stands under the folder's name.
  bool exists() const;
  bool create() const;
  // Whether a plain file stands under the name, as the file system compares names.
  bool has_file(const std::string& file_name) const;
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
