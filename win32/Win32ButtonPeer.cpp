/*
 * Turns a push button's notifications into clicks on its control. The form peer calls Command both
 * for a WM_COMMAND from this window and for Enter while the button has the focus.
 */
#include "win32/Win32ButtonPeer.h"

#include "controls/Controls.h"

namespace drahtolin::win32 {

TWin32ButtonPeer::TWin32ButtonPeer(TWin32FormPeer& form, TButton& button, const TBounds& bounds,
                                   const std::string& caption)
    : TChildWindow(form, "BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, bounds),
      button_(button) {}

void TWin32ButtonPeer::SetFocus() {
  if (Handle() != nullptr) {
    ::SetFocus(Handle());
  }
}

bool TWin32ButtonPeer::Focused() const {
  return Handle() != nullptr && GetFocus() == Handle();
}

void TWin32ButtonPeer::Command(WORD notification) {
  if (notification == BN_CLICKED) {
    button_.Click();
  }
}

}  // namespace drahtolin::win32
