#pragma once

#include <string>

#include "controls/Types.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

class TWin32FormPeer;

// What every control peer of this backend is: one child window of its form's window. The
// form hands it its notifications and font changes; when the form's window goes, Windows
// destroys the child with it and the peer is only detached.
class TChildWindow {
 public:
  TChildWindow(const TChildWindow&) = delete;
  TChildWindow& operator=(const TChildWindow&) = delete;
  virtual ~TChildWindow();

  HWND Handle() const { return handle_; }
  // A WM_COMMAND notification code sent by this window.
  virtual void Command(WORD notification);
  // The form's font changed; a control without a font of its own follows it.
  virtual void FormFontChanged(HFONT font);
  // The form's window, and with it this one, has been destroyed.
  void Detach() { handle_ = nullptr; }

 protected:
  // Creates the window at its place in the form's client area, in the form's font.
  TChildWindow(TWin32FormPeer& form, const char* className, const std::string& text, DWORD style,
               DWORD extendedStyle, const TBounds& bounds);

  TWin32FormPeer& Form() const { return form_; }

 private:
  TWin32FormPeer& form_;
  HWND handle_ = nullptr;
};

}  // namespace drahtolin::win32
