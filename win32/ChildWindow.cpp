/*
 * Ties a control's window to its form: construction creates and registers it, destruction undoes
 * both. A null handle, after Detach or a failed creation, turns the later window calls into
 * no-ops.
 */
#include "win32/ChildWindow.h"

#include "win32/Dpi.h"
#include "win32/Win32FormPeer.h"

namespace drahtolin::win32 {

TChildWindow::TChildWindow(TWin32FormPeer& form, const char* className, const std::string& text,
                           DWORD style, DWORD extendedStyle, const TBounds& bounds)
    : form_(form),
      designBounds_(bounds),
      handle_(form.CreateChildWindow(className, text, style, extendedStyle, bounds)) {
  form_.AddChild(*this);
}

TChildWindow::~TChildWindow() {
  // Unregistered first, so the form no longer lists this peer while its window is destroyed.
  form_.RemoveChild(*this);
  if (handle_ != nullptr) {
    DestroyWindow(handle_);
  }
}

void TChildWindow::Command(WORD) {}

void TChildWindow::Draw(const DRAWITEMSTRUCT&) {}

void TChildWindow::DpiChanged(HFONT formFont) {
  if (handle_ == nullptr) {
    return;
  }
  // Scaled from the design each time, not from the current place, so rounding does not add up over
  // several moves between monitors.
  const TBounds bounds = ScaledBounds(designBounds_, form_.Dpi());
  SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  FormFontChanged(formFont);
}

void TChildWindow::FormFontChanged(HFONT font) {
  if (handle_ != nullptr) {
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

}  // namespace drahtolin::win32
