#include "win32/TextEncoding.h"

#include <limits>
#include <stdexcept>

#include "platform/win32/CodePages.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {
namespace {

constexpr TKeyChar ReplacementCharacter = U'\uFFFD';

int CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("Text zu lang");
  }
  return static_cast<int>(size);
}

std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const int length = CheckedLength(text.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), wideLength);
  return wide;
}

// Unlike the file calls' conversion, which refuses such a name, a text to be shown shows a
// character that the code page lacks as the code page's replacement.
std::string AnsiForDisplay(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int length = CheckedLength(wide.size());
  const int narrowLength =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, narrow.data(), narrowLength, nullptr,
                      nullptr);
  return narrow;
}

// UTF-16 of one code point: one unit, or a surrogate pair above the basic plane.
std::wstring WideOfKeyChar(TKeyChar character) {
  if (character < 0x10000) {
    return std::wstring(1, static_cast<wchar_t>(character));
  }
  const char32_t offset = character - 0x10000;
  return {static_cast<wchar_t>(0xD800 + (offset >> 10)),
          static_cast<wchar_t>(0xDC00 + (offset & 0x3FF))};
}

}  // namespace

std::string AnsiFromUtf8(const std::string& text) {
  return AnsiForDisplay(WideFromUtf8(text));
}

std::string Utf8FromAnsi(const std::string& text) {
  return Utf8FromWide(WideFromAnsi(text));
}

std::wstring WideFromUtf8(const std::string& text) {
  return Utf8ToUtf16ForDisplay(text);
}

std::string Utf8FromWide(const std::wstring& text) {
  // What the code page gives is always valid UTF-16.
  return Utf16ToUtf8(text).value_or(std::string());
}

TKeyChar KeyCharOfAnsiByte(unsigned char byte) {
  const char narrow = static_cast<char>(byte);
  wchar_t wide = 0;
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &narrow, 1, &wide, 1) != 1) {
    return ReplacementCharacter;
  }
  return static_cast<TKeyChar>(wide);
}

std::optional<unsigned char> AnsiByteOfKeyChar(TKeyChar character) {
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;
  }
  // The file calls' conversion: no "?" and no look-alike in place of a missing character.
  const std::optional<std::string> narrow = Utf16ToAnsi(WideOfKeyChar(character));
  if (!narrow || narrow->size() != 1) {
    return std::nullopt;
  }
  return static_cast<unsigned char>((*narrow)[0]);
}

}  // namespace drahtolin::win32
