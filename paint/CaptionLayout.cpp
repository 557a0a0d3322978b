// Lays a caption out word by word in the designed font's widths.
#include "paint/CaptionLayout.h"

#include "paint/DesignFont.h"
#include "paint/NearestWhole.h"
#include "text/Utf8.h"

namespace drahtolin {

std::optional<TCaptionLayout> LayOutCaption(const std::string& caption, const TFont& font) {
  const std::optional<TDesignFont> design = DesignFontOf(font);
  if (!design) {
    return std::nullopt;
  }
  TCaptionLayout layout;
  layout.Height = design->CellHeight;
  layout.Ascent = design->Ascent;
  // Null means that the next character other than a space starts a word. The pointer into Words
  // stays valid because the vector grows only while it is null.
  TCaptionWord* word = nullptr;
  std::size_t i = 0;
  while (i < caption.size()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8At(caption, i, length);
    // A step of 0 bytes would keep the loop at the same place forever.
    if (length == 0) {
      return std::nullopt;
    }
    const std::optional<int> advance = DesignAdvance(*design, character);
    if (!advance) {
      return std::nullopt;
    }
    if (character == U' ') {
      word = nullptr;
    } else {
      if (word == nullptr) {
        word = &layout.Words.emplace_back();
        // The width so far includes the spaces: "A  B" at 8 points puts B at 7 + 3 + 3 = 13.
        word->Left = layout.Width;
      }
      word->Text.append(caption, i, length);
      word->CharacterLefts.push_back(word->Width);
      word->Width += *advance;
    }
    layout.Width += *advance;
    i += length;
  }
  return layout;
}

int ScaleDesignPixels(int designPixels, double scale) {
  // 13 pixels at 1.5 are 19.5 and become 20.
  return static_cast<int>(NearestWhole(designPixels * scale));
}

}  // namespace drahtolin
