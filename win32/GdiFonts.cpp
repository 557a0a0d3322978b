#include "win32/GdiFonts.h"

#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixels = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return pixels > 0 ? pixels : 96;
}

}  // namespace

TGdiFonts::TGdiFonts() : pixelsPerInch_(ScreenPixelsPerInch()) {}

TGdiFonts::~TGdiFonts() {
  for (auto& entry : fonts_) {
    DeleteObject(entry.second);
  }
}

HFONT TGdiFonts::Get(const TFont& font) {
  const auto key = std::make_pair(font.Name, font.Size);
  if (auto found = fonts_.find(key); found != fonts_.end()) {
    return found->second;
  }
  // A negative height asks for the character height without the internal leading: the
  // size in points as the type designer means it.
  const int height = -MulDiv(font.Size, pixelsPerInch_, 72);
  const std::string face = AnsiFromUtf8(font.Name).substr(0, LF_FACESIZE - 1);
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
