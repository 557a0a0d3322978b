#include "platform/win32/CodePages.h"

#include <windows.h>

#include <climits>

namespace drahtolin {

namespace {

// The converters take int lengths; nothing Drahtolin converts comes near that.
bool FitsInt(std::size_t size) {
  return size <= static_cast<std::size_t>(INT_MAX);
}

// MultiByteToWideChar from UTF-8 into a string of the exact size.
std::optional<std::wstring> FromUtf8(DWORD flags, std::string_view utf8) {
  if (utf8.empty()) {
    return std::wstring();
  }
  if (!FitsInt(utf8.size())) {
    return std::nullopt;
  }
  const int inSize = static_cast<int>(utf8.size());
  const int size = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), inSize, nullptr, 0);
  if (size <= 0) {
    return std::nullopt;
  }
  std::wstring utf16(static_cast<std::size_t>(size), L'\0');
  if (::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), inSize, utf16.data(), size) != size) {
    return std::nullopt;
  }
  return utf16;
}

// WideCharToMultiByte into a string of the exact size. Where the code page allows the report
// (not for UTF-8), a character replaced by the default character fails the conversion.
std::optional<std::string> FromUtf16(UINT codePage, DWORD flags, std::wstring_view utf16,
                                     bool checkDefaultUsed) {
  if (utf16.empty()) {
    return std::string();
  }
  if (!FitsInt(utf16.size())) {
    return std::nullopt;
  }
  const int inSize = static_cast<int>(utf16.size());
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultReport = checkDefaultUsed ? &usedDefault : nullptr;
  const int size = ::WideCharToMultiByte(codePage, flags, utf16.data(), inSize, nullptr, 0, nullptr,
                                         usedDefaultReport);
  if (size <= 0 || usedDefault) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  if (::WideCharToMultiByte(codePage, flags, utf16.data(), inSize, text.data(), size, nullptr,
                            usedDefaultReport) != size ||
      usedDefault) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::wstring> Utf8ToUtf16(std::string_view utf8) {
  return FromUtf8(MB_ERR_INVALID_CHARS, utf8);
}

std::wstring Utf8ToUtf16ForDisplay(std::string_view utf8) {
  return FromUtf8(0, utf8).value_or(std::wstring());
}

std::optional<std::string> Utf16ToUtf8(std::wstring_view utf16) {
  // A lone surrogate fails instead of becoming U+FFFD.
  return FromUtf16(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, false);
}

std::optional<std::string> Utf16ToAnsi(std::wstring_view utf16) {
  // A system whose ANSI code page is UTF-8 holds every character.
  if (::GetACP() == CP_UTF8) {
    return Utf16ToUtf8(utf16);
  }
  return FromUtf16(CP_ACP, WC_NO_BEST_FIT_CHARS, utf16, true);
}

}  // namespace drahtolin
