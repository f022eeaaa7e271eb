/*
 * Checks how output is buffered, written to a device and judged at the end of the program. A
 * scripted Device stands behind a WriteBuffer and takes writes in part, fails or accepts nothing,
 * while an ostream feeds the buffer. The error that the buffer keeps is the kind of value that
 * status_after_output turns into an exit status and a message.
 */
#include "console/output_buffer.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace cellbound {
namespace {

// A device that takes at most `step` bytes a write and fails in the ways listed, in turn: 0 for
// a write that goes through, an errno for one that fails.
struct Device {
  Device(std::size_t step, std::vector<int> failures) : step(step), failures(std::move(failures)) {}

  std::size_t step;
  // Read by the number of the call; calls past the end of the list go through.
  std::vector<int> failures;
  std::string written;
  std::size_t calls = 0;

  ssize_t write(const char* data, std::size_t size) {
    const int failure = calls < failures.size() ? failures[calls] : 0;
    ++calls;
    if (failure == -1) return 0;  // took nothing and said nothing
    // Follows the POSIX write convention: -1 as the result, with the reason in errno.
    if (failure != 0) {
      errno = failure;
      return -1;
    }
    const std::size_t count = std::min(size, step);
    written.append(data, count);
    return static_cast<ssize_t>(count);
  }
};

struct BufferCase {
  const char* name;
  Device device;
  std::string expected_written;
  int expected_failure;  // 0: none
};

// In ReaderGoneAfterAPart the first write takes 16384 bytes and the second fails, so exactly that
// part is out. A device that takes nothing must end in EIO, not in endless retries.
TEST(WriteBufferTest, WritesAllOrKeepsWhyItStopped) {
  const std::string text(40000, 'x');
  const BufferCase cases[] = {
      {"AllAtOnce", {1 << 20, {}}, text, 0},
      {"ShortWrites", {1000, {}}, text, 0},
      {"InterruptedThenOn", {1 << 20, {EINTR, EINTR}}, text, 0},
      {"DiskFullAtOnce", {1 << 20, {ENOSPC}}, "", ENOSPC},
      {"ReaderGoneAfterAPart", {16384, {0, EPIPE}}, std::string(16384, 'x'), EPIPE},
      {"TakesNothing", {1 << 20, {-1}}, "", EIO},
  };
  for (const BufferCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Writing changes the device, so each row works on a copy of its own.
    Device device = row.device;
    WriteBuffer buffer(
        [&](const char* data, std::size_t size) { return device.write(data, size); });
    std::ostream out(&buffer);
    // A short piece followed by one of 39900 bytes sends both small and large writes through the
    // buffer.
    out << text.substr(0, 100);
    out.write(text.data() + 100, static_cast<std::streamsize>(text.size() - 100));
    out.flush();
    EXPECT_EQ(device.written, row.expected_written);
    EXPECT_EQ(buffer.failure().value(), row.expected_failure);
    EXPECT_EQ(static_cast<bool>(out), row.expected_failure == 0);
    // After a failure nothing more goes out, so the output never has a hole in its middle.
    const std::size_t calls = device.calls;
    // A stream in a failed state would not pass the text on at all. Clearing it leaves the refusal
    // to the buffer itself.
    out.clear();
    out << "more" << std::flush;
    if (row.expected_failure != 0) {
      EXPECT_FALSE(out);
      EXPECT_EQ(device.calls, calls);
      EXPECT_EQ(device.written, row.expected_written);
    } else {
      EXPECT_EQ(device.written, text + "more");
    }
  }
}

TEST(WriteBufferTest, HoldsTheTextUntilAFlush) {
  Device device{1 << 20, {}};
  WriteBuffer buffer([&](const char* data, std::size_t size) { return device.write(data, size); });
  std::ostream out(&buffer);
  out << "Your name:\n>";
  EXPECT_EQ(device.written, "");
  out.flush();
  EXPECT_EQ(device.written, "Your name:\n>");
}

struct StatusCase {
  const char* name;
  int status;
  std::error_code failure;
  int expected_status;
  std::string expected_errors;
};

// A failure changes status 0 to 74 but leaves an earlier fault's 70 in place, with the message
// printed in both cases. A broken pipe changes nothing and prints nothing.
TEST(StatusAfterOutputTest, OnlyAFailureOtherThanAGoneReaderIsToldAndEndsWith74) {
  const auto failed = [](std::errc error) { return std::make_error_code(error); };
  const StatusCase cases[] = {
      {"Written", 0, {}, 0, ""},
      {"WrittenAfterAMisuse", 2, {}, 2, ""},
      {"ReaderGone", 0, failed(std::errc::broken_pipe), 0, ""},
      {"ReaderGoneAfterAFault", 70, failed(std::errc::broken_pipe), 70, ""},
      {"DiskFull", 0, failed(std::errc::no_space_on_device), 74,
       "cellbound: cannot write the output: No space left on device\n"},
      {"InputOutputError", 0, failed(std::errc::io_error), 74,
       "cellbound: cannot write the output: Input/output error\n"},
      {"DiskFullAfterAFault", 70, failed(std::errc::no_space_on_device), 70,
       "cellbound: cannot write the output: No space left on device\n"},
  };
  for (const StatusCase& row : cases) {
    SCOPED_TRACE(row.name);
    std::ostringstream errors;
    EXPECT_EQ(status_after_output(row.status, row.failure, errors), row.expected_status);
    EXPECT_EQ(errors.str(), row.expected_errors);
  }
}

}  // namespace
}  // namespace cellbound
