#include "win32/Win32EditPeer.h"

#include "controls/Application.h"
#include "controls/Controls.h"
#include "win32/Dpi.h"
#include "win32/TextEncoding.h"
#include "win32/Win32FormPeer.h"

namespace drahtolin::win32 {
namespace {

TShiftState CurrentShiftState() {
  TShiftState shift;
  // GetKeyState sets the high bit while a key is down, so a negative result means pressed. It
  // tells the state as of the message being handled, not of this instant.
  if (GetKeyState(VK_SHIFT) < 0) {
    shift = shift | TShiftFlag::Shift;
  }
  if (GetKeyState(VK_CONTROL) < 0) {
    shift = shift | TShiftFlag::Ctrl;
  }
  if (GetKeyState(VK_MENU) < 0) {
    shift = shift | TShiftFlag::Alt;
  }
  return shift;
}

}  // namespace

TWin32EditPeer::TWin32EditPeer(TWin32FormPeer& form, TEdit& edit, const TBounds& bounds,
                               const std::string& text)
    : TChildWindow(form, "EDIT", text, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds),
      edit_(edit) {
  // No length limit of the field's own (0 lifts the EDIT's default of 30000 characters).
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
  SetMargins();
  // The peer goes into the user data before the procedure is swapped: SubclassProcedure looks for
  // it there, and without it would hand an EDIT's messages to DefWindowProcA.
  SetWindowLongPtrA(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWin32EditPeer::SubclassProcedure)));
}

TWin32EditPeer::~TWin32EditPeer() {
  if (Handle() != nullptr) {
    // The procedure goes back before the user data is cleared; in the reverse order a message in
    // between would find no peer and miss the EDIT's own handling.
    SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProcedure_));
    SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
  }
}

std::string TWin32EditPeer::Text() const {
  if (Handle() == nullptr) {
    return {};
  }
  const int length = GetWindowTextLengthA(Handle());
  // One byte more than the length, for the terminator GetWindowTextA writes; the resize then cuts
  // to what was really copied. For "abc" the buffer holds 4 bytes and 3 remain.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(Handle(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Utf8FromAnsi(text);
}

void TWin32EditPeer::SetText(const std::string& text) {
  if (Handle() != nullptr) {
    SetWindowTextA(Handle(), AnsiFromUtf8(text).c_str());
    // The caret after the text and the end in view, as the other backends leave a set text:
    // SetWindowText leaves the start in view, which hides the name a chosen path ends in.
    const int length = GetWindowTextLengthA(Handle());
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
  }
}

void TWin32EditPeer::SetFocus() {
  if (Handle() != nullptr) {
    ::SetFocus(Handle());
  }
}

bool TWin32EditPeer::Focused() const {
  return Handle() != nullptr && GetFocus() == Handle();
}

void TWin32EditPeer::SelectAll() {
  if (Handle() != nullptr) {
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
  }
}

void TWin32EditPeer::FormFontChanged(HFONT font) {
  TChildWindow::FormFontChanged(font);
  // A new font brings the font's own margins back.
  SetMargins();
}

void TWin32EditPeer::SetMargins() {
  if (Handle() != nullptr) {
    // One design pixel, so 2 at 192 dpi.
    const int margin = ScaledPixels(1, Form().Dpi());
    SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(margin, margin));
  }
}

void TWin32EditPeer::Command(WORD notification) {
  if (notification == EN_CHANGE) {
    edit_.Changed();
  }
}

LRESULT CALLBACK TWin32EditPeer::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
  auto* peer = reinterpret_cast<TWin32EditPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (peer == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Stays 0 as the answer to the message if Dispatch does not get to return one.
  LRESULT result = 0;
  RunGuarded(peer->edit_.Owner().Application(),
             [&] { result = peer->Dispatch(window, message, wParam, lParam); });
  return result;
}

LRESULT TWin32EditPeer::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return KeyDown(message, wParam, lParam);
    case WM_CHAR:
      return Character(wParam, lParam);
    case WM_NCDESTROY: {
      // The window goes before the peer (its form's window was closed): it leaves with the
      // EDIT's own procedure.
      const WNDPROC editProcedure = editProcedure_;
      // The procedure is taken off before Detach, and the last call names the window by the
      // parameter, since CallEdit would go by Handle().
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProcedure));
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      Detach();
      return CallWindowProcA(editProcedure, window, message, wParam, lParam);
    }
    default:
      return CallEdit(message, wParam, lParam);
  }
}

LRESULT TWin32EditPeer::KeyDown(UINT message, WPARAM wParam, LPARAM lParam) {
  const TKey key = edit_.KeyDown(static_cast<TKey>(wParam & 0xFFFF), CurrentShiftState());
  if (key == 0) {
    return 0;
  }
  // The handler may have put another key in place of the one pressed; the EDIT gets that one, with
  // the lParam of the original keystroke.
  return CallEdit(message, key, lParam);
}

LRESULT TWin32EditPeer::Character(WPARAM wParam, LPARAM lParam) {
  const auto byte = static_cast<unsigned char>(wParam & 0xFF);
  const TKeyChar typed = KeyCharOfAnsiByte(byte);
  TKeyChar character = typed;
  if (!edit_.KeyPress(character)) {
    return 0;
  }
  // An untouched character goes on with its original wParam, without a trip through the code page
  // and back.
  if (character == typed) {
    return CallEdit(WM_CHAR, wParam, lParam);
  }
  // A replaced character reaches the field in the code page's byte; one the code page
  // cannot hold cannot reach it at all.
  const std::optional<unsigned char> replacement = AnsiByteOfKeyChar(character);
  if (!replacement) {
    return 0;
  }
  return CallEdit(WM_CHAR, *replacement, lParam);
}

LRESULT TWin32EditPeer::CallEdit(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(editProcedure_, Handle(), message, wParam, lParam);
}

}  // namespace drahtolin::win32
