/*
 * Converts between the game's UTF-8 and the UTF-16 of a Windows console, in both directions.
 * Output collects in held_; its complete sequences are written at once, and a sequence cut at the
 * end stays for the next call, so finish must follow the last write. Input is read in pieces into
 * line_, whose bytes the stream then reads in place until the next refill. A surrogate pair split
 * between two reads is joined through held_surrogate_.
 */
#include "platform/windows/console_buffers.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "platform/windows/errors.hpp"

namespace cellbound {

namespace {

// How many bytes at the end of the text start a UTF-8 sequence that is not yet complete.
std::size_t cut_sequence_length(std::string_view text) {
  // The lead byte gives the length: for text ending in E2 82, the second step back finds E2, whose
  // length 3 is more than 2, so 2 bytes are held.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xc0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // UTF-16 never needs more units than UTF-8 has bytes, so one unit a byte is room enough without
  // a measuring call.
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  // Bytes that are no UTF-8 become U+FFFD.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), size);
  result.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return result;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace

bool ConsoleWriter::write_wide(std::string_view text) {
  const std::wstring wide_text = wide(text);
  for (std::size_t done = 0; done < wide_text.size();) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(wide_text.size() - done);
    // One call may take only part of the text; one that takes nothing counts as a failure, or the
    // loop would not end.
    if (!WriteConsoleW(console_, wide_text.data() + done, count, &written, nullptr) ||
        written == 0) {
      errno = errno_of(GetLastError());
      return false;
    }
    done += written;
  }
  return true;
}

ssize_t ConsoleWriter::operator()(const char* data, std::size_t size) {
  held_.append(data, size);
  const std::size_t kept = cut_sequence_length(held_);
  if (!write_wide(std::string_view(held_).substr(0, held_.size() - kept))) {
    held_.clear();
    return -1;
  }
  held_.erase(0, held_.size() - kept);
  // Held bytes count as taken too: reported as unwritten, they would be sent again and doubled.
  return static_cast<ssize_t>(size);
}

bool ConsoleWriter::finish() {
  const std::string rest = std::move(held_);
  held_.clear();
  return write_wide(rest);
}

ConsoleInputBuffer::int_type ConsoleInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  wchar_t buffer[4096];
  DWORD count = 0;
  std::wstring text;
  if (held_surrogate_ != 0) text.push_back(held_surrogate_);
  held_surrogate_ = 0;
  if (!ReadConsoleW(console_, buffer, 4096, &count, nullptr) || count == 0) {
    return traits_type::eof();
  }
  text.append(buffer, count);
  if (text.front() == L'\x1a') return traits_type::eof();  // Ctrl+Z
  if (text.back() >= 0xd800 && text.back() <= 0xdbff) {
    held_surrogate_ = text.back();
    text.pop_back();
  }
  line_ = narrow(text);
  // The read brought only the first half of a pair: read on, since an empty get area has no
  // character to return.
  if (line_.empty()) return underflow();
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace cellbound
