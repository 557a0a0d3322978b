#pragma once

#include <optional>
#include <string>
#include <vector>

#include "paint/Canvas.h"

namespace drahtolin {

// One word of a caption where the designed font puts it, in pixels at 96 dpi from the
// caption's left edge.
struct TCaptionWord {
  std::string Text;  // UTF-8
  int Left = 0;
  int Width = 0;
  // Each character's left edge, from the word's left: one per code point.
  std::vector<int> CharacterLefts;
};

// A one-line caption laid out in the designed font: its cell and its words.
struct TCaptionLayout {
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
  std::vector<TCaptionWord> Words;
};

// Where the designed font (DesignFont.h) puts the words of a caption, the words being the
// runs between spaces. None when the font is not one the form was designed in, or the caption
// holds a character that font lacks (a line break, a tab, beyond Latin-1): the backend's own
// font lays it out then.
std::optional<TCaptionLayout> LayOutCaption(const std::string& caption, const TFont& font);

// A position of the design at scale times its density (1.5 at 144 dpi), rounded to the
// nearest device pixel. Every backend scales the same way, so the words of a caption keep
// their distances to the fields, which are scaled alike.
int ScaleDesignPixels(int designPixels, double scale);

}  // namespace drahtolin
