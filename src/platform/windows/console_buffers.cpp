#include "platform/windows/console_buffers.hpp"

#include <string_view>

namespace cellbound {

namespace {

// How many bytes at the end of the text start a UTF-8 sequence that is not yet complete.
std::size_t cut_sequence_length(std::string_view text) {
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

constexpr std::size_t flush_size = 1 << 14;

}  // namespace

bool ConsoleOutputBuffer::write_out(bool whole) {
  const std::size_t kept = whole ? 0 : cut_sequence_length(pending_);
  const std::wstring text = wide(std::string_view(pending_).substr(0, pending_.size() - kept));
  pending_.erase(0, pending_.size() - kept);
  for (std::size_t done = 0; done < text.size();) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(text.size() - done);
    if (!WriteConsoleW(console_, text.data() + done, count, &written, nullptr) || written == 0) {
      failure_ = std::error_code(static_cast<int>(GetLastError()), std::system_category());
      return false;
    }
    done += written;
  }
  return true;
}

ConsoleOutputBuffer::int_type ConsoleOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= flush_size && !write_out(false)) return traits_type::eof();
  return c;
}

std::streamsize ConsoleOutputBuffer::xsputn(const char* data, std::streamsize count) {
  pending_.append(data, static_cast<std::size_t>(count));
  if (pending_.size() >= flush_size && !write_out(false)) return 0;
  return count;
}

int ConsoleOutputBuffer::sync() { return write_out(false) ? 0 : -1; }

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
  if (line_.empty()) return underflow();
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace cellbound
