#pragma once

#include <string>

namespace drahtolin {

// A text from a table as messages show it: control characters as visible signs (the C0
// controls and DEL as their Unicode pictures, "␛" for ESC, the C1 controls as "<U+0085>"), so
// that a cell can neither move the cursor nor clear a line of the report, and cut after
// MaxShownCharacters characters with "…".
constexpr std::size_t MaxShownCharacters = 80;
std::string ShownText(const std::string& text);

// The same signs for the control characters, but the whole text: for a message that already
// cut the cells it quotes.
std::string VisibleText(const std::string& text);

// Whether ShownText changes the text.
bool NeedsShowing(const std::string& text);

// "Zeile 2 (a.qvlobj), Zeile 3 (b.qvlobj) und 12 weitere": the rows listed, and how many more
// there are when total exceeds them.
std::string RowListText(const std::string& listed, std::size_t listedCount, std::size_t total);

}  // namespace drahtolin
