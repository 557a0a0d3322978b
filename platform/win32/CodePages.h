#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between Drahtolin's UTF-8 strings and the encodings of the Windows calls: UTF-16
// for the wide calls, the ANSI code page for the "A" calls. None replaces a character: a text
// that cannot be converted whole gives no result, so no call ever sees another name than the
// one the user gave.
namespace drahtolin {

std::optional<std::wstring> Utf8ToUtf16(std::string_view utf8);
// For showing a text only: a byte that is no valid UTF-8 shows as U+FFFD.
std::wstring Utf8ToUtf16ForDisplay(std::string_view utf8);
std::optional<std::string> Utf16ToUtf8(std::wstring_view utf16);
// Refuses a character that the ANSI code page lacks instead of its "best fit" or "?".
std::optional<std::string> Utf16ToAnsi(std::wstring_view utf16);

}  // namespace drahtolin
