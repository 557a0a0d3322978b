#pragma once

#include <string>

#include "controls/Backend.h"
#include "win32/ChildWindow.h"

namespace drahtolin::win32 {

// A single-line EDIT, subclassed so that every keystroke passes the field's handlers first:
// WM_KEYDOWN goes to TEdit::KeyDown (a key set to 0 does not reach the field), WM_CHAR to
// TEdit::KeyPress (a character set to 0 is swallowed, a replaced one is passed on in its
// stead). EN_CHANGE is TEdit::Changed. Its text keeps one pixel (at 96 dpi) from the frame on
// either side, whatever the font: the narrow fields of the design hold what they were made
// for also in a stand-in font with wider margins of its own.
class TWin32EditPeer final : public TEditPeer, public TChildWindow {
 public:
  TWin32EditPeer(TWin32FormPeer& form, TEdit& edit, const TBounds& bounds, const std::string& text);
  ~TWin32EditPeer() override;

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override;
  bool Focused() const override;
  void SelectAll() override;

  void Command(WORD notification) override;
  void FormFontChanged(HFONT font) override;

 private:
  void SetMargins();
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
  LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT KeyDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Character(WPARAM wParam, LPARAM lParam);
  LRESULT CallEdit(UINT message, WPARAM wParam, LPARAM lParam);

  TEdit& edit_;
  WNDPROC editProcedure_ = nullptr;
};

}  // namespace drahtolin::win32
