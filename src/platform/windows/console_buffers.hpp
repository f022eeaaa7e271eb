#pragma once

// The Windows console spoken to in UTF-16, so that the game's UTF-8 text (its symbols, a name
// like Zoë) is shown and read right whatever the console's code page, and whatever the C
// runtime makes of bytes on a console.
#include <sys/types.h>
#include <windows.h>

#include <cstddef>

#include <streambuf>
#include <string>
#include <string_view>

namespace cellbound {

// Writes UTF-8 text to a console with WriteConsoleW, as write(2) would (the bytes taken, or -1
// with errno set), for a WriteBuffer to drive. A UTF-8 sequence cut at the end of a write waits
// for its end in the next one.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(HANDLE console) : console_(console) {}

  ssize_t operator()(const char* data, std::size_t size);
  // The last write: a UTF-8 sequence cut at the very end can wait for nothing more, and goes out
  // as the replacement character rather than not at all. False, with errno set, if it fails.
  bool finish();

 private:
  bool write_wide(std::string_view text);

  HANDLE console_;
  std::string held_;  // the start of a cut sequence
};

// Reads typed lines from a console with ReadConsoleW and hands them on as UTF-8, line ends as
// typed (CR LF). A line that starts with Ctrl+Z is the end of input, as on any Windows console.
class ConsoleInputBuffer final : public std::streambuf {
 public:
  explicit ConsoleInputBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override;

 private:
  HANDLE console_;
  std::string line_;
  wchar_t held_surrogate_ = 0;  // the first half of a pair cut by a read
};

}  // namespace cellbound
