#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

namespace cellbound {

// The exit status of a program whose output could not be written (EX_IOERR).
inline constexpr int output_error_status = 74;

// The buffer of an output stream that hands its bytes to a write function, as write(2) takes
// them (the count written, or -1 with errno set), and keeps why the first failed write failed:
// after it every write fails, so the text never comes out with a hole in it.
class WriteBuffer final : public std::streambuf {
 public:
  using Write = std::function<ssize_t(const char* data, std::size_t size)>;

  explicit WriteBuffer(Write write);
  ~WriteBuffer() override { sync(); }

  // Nothing while every write has gone through.
  std::error_code failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  bool write_out();

  Write write_;
  std::string pending_;
  std::error_code failure_;
};

// An output stream over a WriteBuffer: a program's standard output, or another stream that it
// writes through a write function.
class WriteStream {
 public:
  explicit WriteStream(WriteBuffer::Write write) : buffer_(std::move(write)), stream_(&buffer_) {}
  WriteStream(const WriteStream&) = delete;
  WriteStream& operator=(const WriteStream&) = delete;

  std::ostream& stream() { return stream_; }
  // Writes out what the stream still holds: nothing, or why some of it could not be written.
  std::error_code finish() {
    stream_.flush();
    return buffer_.failure();
  }

 private:
  WriteBuffer buffer_;
  std::ostream stream_;
};

// The program's exit status once its output is done: the status it would have ended with, unless
// the output failed. A reader that has gone (a closed pipe) is no fault of the program and stays
// quiet; any other failure is told on `errors` as "cellbound: cannot write the output: <reason>"
// and a status of 0 becomes output_error_status.
int status_after_output(int status, std::error_code failure, std::ostream& errors);

}  // namespace cellbound
