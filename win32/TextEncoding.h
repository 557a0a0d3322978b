#pragma once

#include <optional>
#include <string>

#include "controls/Types.h"

namespace drahtolin::win32 {

// The control layer holds its texts in UTF-8; the windows of this backend are ANSI windows,
// whose texts and characters are in the ANSI code page. These convert at that boundary. A
// character that the target cannot hold becomes the system's replacement character.
std::string AnsiFromUtf8(const std::string& text);
std::string Utf8FromAnsi(const std::string& text);
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// A WM_CHAR byte of an ANSI window as a character of the layer. A byte without a character of
// its own (a lead byte of a double-byte code page) gives U+FFFD, which no filter lets into a
// numeric field.
TKeyChar KeyCharOfAnsiByte(unsigned char byte);
// The byte an ANSI window receives for a character; none when the code page lacks it (no
// look-alike stands in for it).
std::optional<unsigned char> AnsiByteOfKeyChar(TKeyChar character);

}  // namespace drahtolin::win32
