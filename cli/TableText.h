#pragma once

#include <string>

namespace drahtolin {

// The bytes of a table as UTF-8 text: a leading byte order mark is dropped; bytes that are not
// valid UTF-8 are read as Windows-1252, which a spreadsheet's "CSV (Trennzeichen-getrennt)"
// writes under German settings.
std::string TableTextAsUtf8(const std::string& bytes);

// Whether the bytes are valid UTF-8: shortest forms only, no surrogates, nothing above
// U+10FFFF.
bool IsValidUtf8(const std::string& bytes);

// Windows-1252 to UTF-8. The five bytes the code page leaves unassigned (81, 8D, 8F, 90, 9D)
// become the C1 controls of the same number, as Windows itself converts them.
std::string Windows1252ToUtf8(const std::string& bytes);

}  // namespace drahtolin
