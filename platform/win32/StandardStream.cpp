#include "platform/win32/StandardStream.h"

#include <windows.h>

#include "platform/win32/CodePages.h"
#include "text/Utf8.h"

namespace drahtolin {

namespace {

// The length of the longest start of text that ends on a whole UTF-8 sequence: a lead byte
// among the last three bytes whose sequence runs past the end is kept back. Bytes that are
// no UTF-8 at all are not kept back; they show as U+FFFD.
std::size_t WholeSequencesLength(const std::string& text, std::size_t size) {
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char byte = static_cast<unsigned char>(text[size - back]);
    if (IsUtf8Continuation(byte)) {
      continue;  // look further back for its lead
    }
    const std::size_t sequence = Utf8SequenceLength(byte);
    return sequence > back ? size - back : size;
  }
  return size;
}

// Hands the text to write in pieces until all of it is written; answers whether it was.
template <typename Char, typename Write>
bool WriteAll(const Char* data, std::size_t size, Write write) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD piece = size > 16384 ? 16384 : static_cast<DWORD>(size);
    if (!write(data, piece, &written) || written == 0) {
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

TWin32StandardStream::TWin32StandardStream(void* handle) : handle_(handle) {
  DWORD mode = 0;
  isConsole_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               ::GetConsoleMode(static_cast<HANDLE>(handle_), &mode);
}

TWin32StandardStream::~TWin32StandardStream() {
  WritePending(TFlush::Final);
}

void TWin32StandardStream::Write(std::string_view text) {
  pending_.append(text);
  if (text.find('\n') != std::string_view::npos) {
    WritePending(TFlush::Lines);
  }
}

bool TWin32StandardStream::Flush() {
  WritePending(TFlush::All);
  return !failed_;
}

void TWin32StandardStream::WritePending(TFlush flush) {
  std::size_t length = pending_.size();
  if (flush == TFlush::Lines) {
    const std::size_t lineEnd = pending_.rfind('\n');
    length = lineEnd == std::string::npos ? 0 : lineEnd + 1;
  }
  if (isConsole_ && flush != TFlush::Final) {
    length = WholeSequencesLength(pending_, length);
  }
  if (length == 0) {
    return;
  }
  const std::string text = pending_.substr(0, length);
  pending_.erase(0, length);
  if (isConsole_) {
    WriteToConsole(text);
  } else {
    WriteToFile(text);
  }
}

void TWin32StandardStream::WriteToConsole(const std::string& text) {
  const std::wstring wide = Utf8ToUtf16ForDisplay(text);
  const bool written =
      WriteAll(wide.data(), wide.size(), [this](const wchar_t* data, DWORD size, DWORD* done) {
        return ::WriteConsoleW(static_cast<HANDLE>(handle_), data, size, done, nullptr);
      });
  failed_ = failed_ || !written;
}

void TWin32StandardStream::WriteToFile(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  const bool written =
      WriteAll(bytes.data(), bytes.size(), [this](const char* data, DWORD size, DWORD* done) {
        return ::WriteFile(static_cast<HANDLE>(handle_), data, size, done, nullptr);
      });
  failed_ = failed_ || !written;
}

}  // namespace drahtolin
