#pragma once

#include <map>
#include <string>
#include <utility>

#include "paint/Canvas.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// The GDI fonts of the layer's TFonts, made once per face and size and kept until the backend
// goes. The size is in points at the screen's density, so "MS Sans Serif" 8 is 11 pixels tall
// at 96 dpi, as the form is designed.
class TGdiFonts {
 public:
  TGdiFonts();
  TGdiFonts(const TGdiFonts&) = delete;
  TGdiFonts& operator=(const TGdiFonts&) = delete;
  ~TGdiFonts();

  // Never null: a face that GDI lacks gets the font mapper's nearest one.
  HFONT Get(const TFont& font);

 private:
  int pixelsPerInch_;
  std::map<std::pair<std::string, int>, HFONT> fonts_;
};

}  // namespace drahtolin::win32
