#include "win32/Win32LabelPeer.h"

#include "win32/TextEncoding.h"
#include "win32/Win32Backend.h"
#include "win32/Win32FormPeer.h"

namespace drahtolin::win32 {
namespace {

// The cell the caption takes in the font: its advance width and the font's line height.
TSize CaptionSize(HWND window, HFONT font, const std::string& ansiCaption) {
  TSize size;
  HDC dc = GetDC(window);
  if (dc == nullptr) {
    return size;
  }
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE extent{};
  TEXTMETRICA metrics{};
  if (GetTextExtentPoint32A(dc, ansiCaption.data(), static_cast<int>(ansiCaption.size()),
                            &extent) &&
      GetTextMetricsA(dc, &metrics)) {
    size = TSize{extent.cx, metrics.tmHeight};
  }
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size;
}

HFONT CurrentFont(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

}  // namespace

TWin32LabelPeer::TWin32LabelPeer(TWin32FormPeer& form, TPoint position, const std::string& caption)
    : TChildWindow(form, "STATIC", caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0,
                   TBounds{position.X, position.Y, 0, 0}),
      ansiCaption_(AnsiFromUtf8(caption)),
      position_(position) {
  Apply(CurrentFont(Handle()));
}

void TWin32LabelPeer::SetFont(const TFont& font) {
  ownFont_ = true;
  Apply(Form().Backend().Fonts().Get(font));
}

void TWin32LabelPeer::FormFontChanged(HFONT font) {
  if (!ownFont_) {
    Apply(font);
  }
}

void TWin32LabelPeer::Apply(HFONT font) {
  if (Handle() == nullptr) {
    return;
  }
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  size_ = CaptionSize(Handle(), font, ansiCaption_);
  SetWindowPos(Handle(), nullptr, position_.X, position_.Y, size_.Width, size_.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

}  // namespace drahtolin::win32
