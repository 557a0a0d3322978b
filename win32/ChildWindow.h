#pragma once

#include <string>

#include "controls/Types.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

class TWin32FormPeer;

// What every control peer of this backend is: one child window of its form's window, at its
// designed place scaled to the form's density. The form hands it its notifications, font and
// density changes; when the form's window goes, Windows destroys the child with it and the
// peer is only detached.
class TChildWindow {
 public:
  TChildWindow(const TChildWindow&) = delete;
  TChildWindow& operator=(const TChildWindow&) = delete;
  virtual ~TChildWindow();

  HWND Handle() const { return handle_; }
  // A WM_COMMAND notification code sent by this window.
  virtual void Command(WORD notification);
  // WM_DRAWITEM for this window, when it is drawn by its owner.
  virtual void Draw(const DRAWITEMSTRUCT& item);
  // The form's font changed; a control without a font of its own follows it.
  virtual void FormFontChanged(HFONT font);
  // The form moved to a density of another monitor: the window goes to its designed place
  // at that density, and takes the form's font made for it.
  virtual void DpiChanged(HFONT formFont);
  // The form's window, and with it this one, has been destroyed.
  void Detach() { handle_ = nullptr; }
  // Its place in the form's client area in pixels at 96 dpi (a label's size is its caption's).
  const TBounds& DesignBounds() const { return designBounds_; }

 protected:
  // Creates the window at its place in the form's client area (in pixels at 96 dpi), in the
  // form's font.
  TChildWindow(TWin32FormPeer& form, const char* className, const std::string& text, DWORD style,
               DWORD extendedStyle, const TBounds& bounds);

  TWin32FormPeer& Form() const { return form_; }

 private:
  TWin32FormPeer& form_;
  TBounds designBounds_;
  HWND handle_ = nullptr;
};

}  // namespace drahtolin::win32
