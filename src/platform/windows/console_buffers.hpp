#pragma once

// The Windows console spoken to in UTF-16, so that the game's UTF-8 text (its symbols, a name
// like Zoë) is shown and read right whatever the console's code page, and whatever the C
// runtime makes of bytes on a console.
#include <windows.h>

#include <streambuf>
#include <string>
#include <system_error>

namespace cellbound {

// Writes UTF-8 text to a console with WriteConsoleW. A UTF-8 sequence cut by a flush waits for
// its end; a failed write fails the stream.
class ConsoleOutputBuffer final : public std::streambuf {
 public:
  explicit ConsoleOutputBuffer(HANDLE console) : console_(console) {}
  ~ConsoleOutputBuffer() override { finish(); }

  // The last write: a UTF-8 sequence cut at the very end can wait for nothing more, and goes out
  // as the replacement character rather than not at all.
  void finish() { write_out(true); }
  // Nothing while every write has gone through.
  std::error_code failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  // Writes what is pending; with whole false, a UTF-8 sequence cut at the end waits for the
  // rest of it, and with whole true (the last write) it goes out as it is.
  bool write_out(bool whole);

  HANDLE console_;
  std::string pending_;
  std::error_code failure_;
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
