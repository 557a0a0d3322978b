// The advance widths of "MS Sans Serif" at 96 dpi, 8 and 12 points, as the font's strikes
// give them. Indexed from 0x20 by the Windows-1252 byte, which for Latin-1 is the code point.
#include "paint/DesignFont.h"

namespace drahtolin {
namespace {

constexpr char32_t FirstCharacter = 0x20;

// clang-format off
constexpr unsigned char Advances8[224] = {
    3, 3, 5, 7, 6, 8, 6, 2, 3, 3, 4, 6, 3, 3, 3, 5,  // 20
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 6, 6, 6, 6,  // 30
    11, 7, 7, 7, 8, 7, 6, 8, 8, 3, 5, 7, 6, 9, 8, 8,  // 40
    7, 8, 8, 7, 7, 8, 7, 11, 7, 7, 7, 3, 5, 3, 6, 6,  // 50
    3, 6, 6, 6, 6, 6, 3, 6, 6, 2, 2, 6, 2, 8, 6, 6,  // 60
    6, 6, 3, 5, 3, 6, 6, 8, 5, 5, 5, 4, 2, 4, 7, 3,  // 70
    6, 3, 3, 3, 5, 6, 5, 5, 3, 11, 7, 6, 10, 3, 7, 3,  // 80
    3, 3, 3, 4, 4, 6, 5, 6, 3, 9, 5, 6, 10, 3, 5, 7,  // 90
    3, 3, 6, 6, 6, 6, 2, 6, 3, 9, 4, 6, 6, 3, 8, 6,  // A0
    4, 6, 3, 3, 3, 6, 6, 3, 3, 3, 4, 6, 8, 8, 8, 6,  // B0
    7, 7, 7, 7, 7, 7, 10, 7, 7, 7, 7, 7, 3, 3, 3, 3,  // C0
    8, 8, 8, 8, 8, 8, 8, 6, 8, 8, 8, 8, 8, 7, 7, 6,  // D0
    6, 6, 6, 6, 6, 6, 10, 6, 6, 6, 6, 6, 2, 4, 4, 4,  // E0
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 5,  // F0
};
constexpr unsigned char Advances12[224] = {
    4, 4, 6, 9, 9, 14, 11, 3, 5, 5, 6, 9, 4, 5, 4, 4,  // 20
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 4, 4, 9, 9, 9, 9,  // 30
    16, 11, 11, 11, 12, 11, 10, 13, 12, 5, 8, 10, 9, 13, 11, 12,  // 40
    10, 12, 12, 11, 9, 12, 11, 15, 11, 11, 10, 4, 4, 4, 7, 9,  // 50
    5, 9, 9, 8, 9, 9, 5, 9, 9, 3, 3, 8, 3, 13, 9, 9,  // 60
    9, 9, 5, 8, 5, 9, 7, 11, 7, 7, 8, 5, 5, 5, 9, 5,  // 70
    9, 5, 4, 5, 6, 6, 9, 9, 5, 16, 11, 6, 16, 5, 10, 5,  // 80
    5, 4, 4, 6, 6, 8, 6, 9, 5, 10, 8, 6, 15, 5, 8, 11,  // 90
    4, 4, 9, 9, 9, 9, 5, 9, 5, 11, 6, 9, 9, 5, 11, 9,  // A0
    5, 9, 5, 5, 5, 8, 8, 4, 5, 5, 6, 9, 12, 12, 12, 9,  // B0
    11, 11, 11, 11, 11, 11, 16, 11, 11, 11, 11, 11, 5, 5, 5, 5,  // C0
    12, 11, 12, 12, 12, 12, 12, 9, 12, 12, 12, 12, 12, 11, 10, 10,  // D0
    9, 9, 9, 9, 9, 9, 15, 8, 9, 9, 9, 9, 3, 3, 3, 3,  // E0
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 7, 9, 7,  // F0
};
// clang-format on

}  // namespace

std::optional<TDesignFont> DesignFontOf(const TFont& font) {
  if (font.Name != "MS Sans Serif") {
    return std::nullopt;
  }
  switch (font.Size) {
    case 8:
      return TDesignFont{13, 11, Advances8};
    case 12:
      return TDesignFont{20, 16, Advances12};
    default:
      return std::nullopt;
  }
}

std::optional<int> DesignAdvance(const TDesignFont& font, char32_t character) {
  // Below 0x20 are control characters; 0x7F to 0x9F are no printable Latin-1 (Windows-1252
  // puts other characters there, whose code points lie beyond Latin-1).
  if (character < FirstCharacter || (character >= 0x7F && character <= 0x9F) || character > 0xFF) {
    return std::nullopt;
  }
  return font.Advances[character - FirstCharacter];
}

}  // namespace drahtolin
