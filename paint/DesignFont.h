#pragma once

#include <optional>

#include "paint/Canvas.h"

namespace drahtolin {

// The metrics of the bitmap font the window was designed in, "MS Sans Serif" at 96 dpi, in
// its two sizes: 8 points (the window's font) and 12 points (the file name's caption). The
// runs of spaces in the captions place their words under the fields only with these widths,
// so a backend that shows another font (a scalable one at another density, or a stand-in
// where the face is missing) places each word by them instead.
struct TDesignFont {
  // The character cell's height and the baseline's distance from its top, in pixels.
  int CellHeight;
  int Ascent;
  // The advance widths of the characters 0x20 to 0xFF of Windows-1252, in pixels.
  const unsigned char* Advances;
};

// The designed metrics of a font, where the form was designed in it; none for any other face
// or size.
std::optional<TDesignFont> DesignFontOf(const TFont& font);

// A character's advance width in the designed font; none for a character it does not hold
// (a control character, or beyond Latin-1).
std::optional<int> DesignAdvance(const TDesignFont& font, char32_t character);

}  // namespace drahtolin
