#pragma once

#include <windows.h>

#include <string>

namespace drahtolin::win32 {

using TTextOf = std::string (*)(HWND window);

// Prints where the window, laid out at dpi, shows ink (pixels darker than mid-grey, read off
// the screen), for the end-to-end test to check that no word left its field and nothing is cut
// off. Client coordinates, fields separated by tabs, texts in UTF-8:
//   word   LABEL-LEFT LABEL-TOP  DESIGNED-LEFT DESIGNED-RIGHT  INK-LEFT INK-RIGHT  TEXT
//     for each word of each label, where the designed font puts it at dpi, and the ink in its
//     room (from halfway to the word before to halfway to the word after, within the label);
//   field  TEXT-LEFT TEXT-RIGHT  FIRST-CHARACTER  INK-LEFT INK-RIGHT  TEXT
//     for each edit field: the room it draws its text in, which cuts off what goes beyond,
//     where its first character stands (left of the room when the text is scrolled), and
//     the ink of its text.
// Ink that is not there is "-" "-"; a right edge is the first column past the ink. False when
// the screen cannot be read.
bool PrintInk(HWND window, int dpi, TTextOf textOf);

}  // namespace drahtolin::win32
