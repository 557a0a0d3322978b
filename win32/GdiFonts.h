#pragma once

#include <map>
#include <string>
#include <tuple>

#include "paint/Canvas.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// The GDI fonts of the layer's TFonts, made once per face, size and density and kept until
// the backend goes. The size is in points at the given density, so "MS Sans Serif" 8 is 11
// pixels tall at 96 dpi, as the form is designed, and 21 at 192; there a scalable face stands
// in for that bitmap font.
class TGdiFonts {
 public:
  TGdiFonts() = default;
  TGdiFonts(const TGdiFonts&) = delete;
  TGdiFonts& operator=(const TGdiFonts&) = delete;
  ~TGdiFonts();

  // Never null: a face that GDI lacks gets the font mapper's nearest one.
  HFONT Get(const TFont& font, int dpi);

 private:
  std::string FaceFor(const TFont& font, int dpi);
  bool HasFaceCached(const std::string& face);

  std::map<std::tuple<std::string, int, int>, HFONT> fonts_;
  std::map<std::string, bool> faces_;
};

}  // namespace drahtolin::win32
