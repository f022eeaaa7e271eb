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

// The folder "Saved games" and the files in it, for the save and load screens; the kept game
// (program/kept_game.hpp) is written and read in its own folder the same way.
class SaveFolder {
 public:
  // What stands in the folder under a name.
  enum class Entry { None, PlainFile, Folder, Other /* a link, a pipe, a device */ };

  // How a write went. A failure that another name would not mend says why in `reason`: the
  // player can do something about it.
  struct WriteResult {
    bool written = false;
    std::string reason;  // empty for any other failure
  };

  // A saved game's bytes, or why they cannot be read (one line).
  struct ReadResult {
    std::optional<std::string> bytes;
    std::string reason;
  };

  explicit SaveFolder(std::filesystem::path path = std::filesystem::path(saves_folder_name),
                      FileSteps* steps = nullptr);

  const std::filesystem::path& path() const { return path_; }
  // Whether anything at all stands under the folder's name.
  bool exists() const;
  bool create() const;
  // What stands under the name, as the file system compares names; a link is not followed.
  Entry entry(const std::string& file_name) const;
  // The names of the plain files in the folder, sorted by their bytes so that every system lists
  // them alike; or why there is nothing to list (one line): the folder is missing, is not a
  // folder or cannot be read.
  std::variant<std::vector<std::string>, std::string> files() const;

  // Writes a whole file under the given name so that it either stands complete or not at all:
  // the data goes to a temporary file in a folder of its own out of the listing's sight, is
  // flushed to the disk, and only then takes the name, keeping the permissions of the file it
  // replaces. On failure an earlier file of that name stays as it was and the temporary file is
  // gone. Temporary files that a killed game left behind are removed once no running game
  // writes them (where the system cannot tell, once they are old enough that none can), and
  // their folder once it is empty; another game removing that folder meanwhile fails no save.
  WriteResult write(const std::string& file_name, std::string_view data) const;

  // Reads a saved game's file: only a plain file no larger than any saved game. Opening never
  // waits, so a pipe or a device under the name is refused rather than hanging the game.
  ReadResult read(const std::string& file_name) const;

 private:
  // The folder for temporary files made ready: or gone again (another game removed it, empty),
  // or not to be had, with why when the player could mend it.
  struct Staging {
    enum class State { Ready, Gone, Failed };
    State state = State::Ready;
    std::string reason;
  };
  Staging ready_staging() const;
  void remove_stale_staged_files() const;

  std::filesystem::path path_;
  std::filesystem::path staging_;
  FileSteps* steps_;
};

}  // namespace cellbound
