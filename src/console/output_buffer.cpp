/*
 * Collects output in memory and hands it to the write function in large pieces. overflow and
 * xsputn append to pending_, and once it holds flush_size bytes, or on sync, write_out empties it.
 * The first failure is kept in failure_, after which no more text is accepted.
 */
#include "console/output_buffer.hpp"

#include <cerrno>
#include <utility>

namespace cellbound {

namespace {

constexpr std::size_t flush_size = 1 << 14;

}  // namespace

WriteBuffer::WriteBuffer(Write write) : write_(std::move(write)) {}

bool WriteBuffer::write_out() {
  if (failure_) return false;
  std::size_t done = 0;
  while (done < pending_.size()) {
    // A write may take fewer bytes than offered: if it takes 60 of 100, the next round offers the
    // remaining 40.
    const ssize_t count = write_(pending_.data() + done, pending_.size() - done);
    // An interrupted write took nothing, so the same bytes are offered again.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write that takes nothing and names no error would never end.
      failure_ = std::error_code(count < 0 ? errno : EIO, std::generic_category());
      pending_.clear();
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  pending_.clear();
  return true;
}

WriteBuffer::int_type WriteBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (failure_) return traits_type::eof();
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= flush_size && !write_out()) return traits_type::eof();
  return c;
}

std::streamsize WriteBuffer::xsputn(const char* data, std::streamsize count) {
  if (failure_) return 0;
  pending_.append(data, static_cast<std::size_t>(count));
  if (pending_.size() >= flush_size && !write_out()) return 0;
  return count;
}

int WriteBuffer::sync() { return write_out() ? 0 : -1; }

int status_after_output(int status, std::error_code failure, std::ostream& errors) {
  if (!failure || failure == std::errc::broken_pipe) return status;
  errors << "cellbound: cannot write the output: " << failure.message() << '\n' << std::flush;
  return status == 0 ? output_error_status : status;
}

}  // namespace cellbound
