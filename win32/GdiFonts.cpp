#include "win32/GdiFonts.h"

#include "win32/Dpi.h"
#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasFace(const std::string& face) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) {
    return false;
  }
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExA(screen, &wanted, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

std::string TGdiFonts::FaceFor(const TFont& font, int dpi) {
  // The bitmap "MS Sans Serif" has its strikes made for 96 dpi; at another density, or where it
  // is missing, its scalable successor stands in, or else the narrow sans that the system
  // dialogs use, as near to its widths as a common face comes. The font mapper's own choice
  // for the name is often far wider, and would cut off the texts of the narrow fields.
  if (font.Name != "MS Sans Serif" || (dpi == DesignDpi && HasFaceCached(font.Name))) {
    return font.Name;
  }
  for (const char* standIn : {"Microsoft Sans Serif", "Tahoma"}) {
    if (HasFaceCached(standIn)) {
      return standIn;
    }
  }
  return font.Name;
}

bool TGdiFonts::HasFaceCached(const std::string& face) {
  auto found = faces_.find(face);
  if (found == faces_.end()) {
    found = faces_.emplace(face, HasFace(face)).first;
  }
  return found->second;
}

TGdiFonts::~TGdiFonts() {
  for (auto& entry : fonts_) {
    DeleteObject(entry.second);
  }
}

HFONT TGdiFonts::Get(const TFont& font, int dpi) {
  const auto key = std::make_tuple(font.Name, font.Size, dpi);
  if (auto found = fonts_.find(key); found != fonts_.end()) {
    return found->second;
  }
  // A negative height asks for the character height without the internal leading: the
  // size in points as the type designer means it.
  const int height = -MulDiv(font.Size, dpi, 72);
  const std::string face = AnsiFromUtf8(FaceFor(font, dpi)).substr(0, LF_FACESIZE - 1);
  HFONT created = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  if (created == nullptr) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  fonts_.emplace(key, created);
  return created;
}

}  // namespace drahtolin::win32
