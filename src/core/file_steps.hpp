#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cellbound {

// The naming rules of the file systems the game runs on.
enum class FileSystem {
  Posix,    // any bytes but '/' and NUL
  Windows,  // also no device names, no <>:"|?*, no trailing dot or blank, UTF-8 only
};

// The rules of the system the game was built for.
extern const FileSystem native_file_system;

// A new file of a fresh name, open for writing.
struct StagingFile {
  int fd = -1;       // -1: none could be made (errno says why)
  std::string path;  // UTF-8
  // A second descriptor that keeps the file marked as this game's once `fd` is closed, until it
  // has taken its name (then closed); -1 where the system marks no file.
  int hold = -1;
};

// What an opened file is.
struct OpenedFile {
  bool plain = false;  // a plain file, not a folder, a device or a pipe
  std::uint64_t size = 0;
  // Which file it is: two names of one file (links) give the same two numbers.
  std::uint64_t device = 0;
  std::uint64_t identity = 0;
};

// The steps by which a saved game reaches the disk, as this system takes them. The game uses
// them as they are; a test can make any of them fail part-way, as a full disk would.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // Creates a file of a fresh name in the folder, open for writing, with the permissions of the
  // plain file that it is to replace (UTF-8 path), or of any other new file the player makes;
  // marked as this game's while it is open (see `remove_if_abandoned`).
  virtual StagingFile create_temporary(const std::filesystem::path& folder,
                                       const std::string& replaced);
  // Writes some of the bytes, as write(2): the count written, or -1 with errno set.
  virtual ssize_t write(int fd, const char* data, std::size_t size);
  // Flushes the file to the disk.
  virtual int fsync(int fd);
  virtual int close(int fd);
  // Gives the file at `from` the name `to`, replacing a file of that name: 0, or -1 with errno
  // set. Both paths are UTF-8.
  virtual int rename(const char* from, const char* to);
  // Flushes the folder's list of names to the disk, so that a new name survives a power cut.
  virtual void sync_folder(const std::filesystem::path& folder);

  // What became of a temporary file that `create_temporary` made, asked to go.
  enum class Leftover {
    Removed,  // no game was writing it any more (one killed while saving left it)
    InUse,    // a running game is writing it: it stays
    Unknown,  // the system cannot tell: it stays
  };
  // Removes a temporary file (UTF-8 path) that no running game is writing any more. A game
  // marks each temporary file as its own for as long as it has it open.
  virtual Leftover remove_if_abandoned(const std::string& path);

  // Opens a file (UTF-8 path) for reading without waiting for anything: a pipe or a device opens
  // at once, to be refused by what `describe` tells of it. The descriptor, or -1 with errno set.
  virtual int open_to_read(const std::string& path);
  // What the opened file is: 0, or -1 with errno set.
  virtual int describe(int fd, OpenedFile& file);
  // Reads some bytes, as read(2): the count read (0 at the end), or -1 with errno set.
  virtual ssize_t read(int fd, char* data, std::size_t size);

  // Opens a file (UTF-8 path) to write at its end without waiting for anything, as
  // `open_to_read` does, creating it when nothing stands under its name; `created` tells whether
  // it did. The descriptor, or -1 with errno set.
  virtual int open_to_append(const std::string& path, bool& created);
  // Makes the reads and writes of a file opened without waiting wait as usual again: 0, or -1
  // with errno set.
  virtual int wait_on(int fd);
  // Cuts a file to a size: 0, or -1 with errno set.
  virtual int truncate(int fd, std::uint64_t size);
  // Moves where the next read starts: 0, or -1 with errno set.
  virtual int seek(int fd, std::uint64_t offset);
};

// The path of a file name typed as UTF-8 (Windows converts it to its wide names).
std::filesystem::path path_from_utf8(std::string_view name);
// A file name as UTF-8 text.
std::string utf8_from_path(const std::filesystem::path& path);

}  // namespace cellbound
