#pragma once

namespace drahtolin {

// The two forms of the decimal filter differ only in when the shared backspace flag is
// cleared again; for ordinary typing they let through the same characters.
enum class TDecimalFilterForm {
  AlwaysClear,  // the flag is cleared after every character
  ClearOnDrop,  // the flag is cleared only when a character is dropped
};

// A character handler's character: setting it to NullCharacter drops it.
constexpr char32_t NullCharacter = U'\0';
constexpr char32_t BackspaceCharacter = U'\b';

// Key-down in a numeric field: every keystroke starts with a clear flag.
void DecimalKeyDown(bool& backspaceFlag);
// Character in a numeric field: digits, the separator and backspace pass, a typed "." or ","
// becomes the separator, every other character is dropped unless the flag lets it through.
// Either key gives a number that reads, whichever of the two the keyboard offers.
void DecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form, char separator);
// The same with the decimal separator in force.
void DecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form);
// Character in a field of a signed distance (a stagger, negative to the left): the decimal
// filter with the separator in force, and a typed "-" or "+" besides.
void SignedDecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form);
// Character in the file-name field: the nine characters a Windows file name cannot hold are
// dropped; the flag of the numeric fields is not involved.
void FileNameKeyPress(char32_t& key);

}  // namespace drahtolin
