#pragma once

#include <string>
#include <vector>

#include "controls/Backend.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

class TChildWindow;
class TWin32Backend;

// A form as a top-level window: sizable, with system menu, minimise and maximise buttons, in
// the button-face colour. Its child windows stand at fixed client positions. It dispatches
// their notifications to the controls, keeps the focus on the control that had it when the
// window is activated again, and reports changed regional settings to the application.
//
// The form is designed in pixels at 96 dpi. At another density (the process is aware of each
// monitor's) its bounds, its controls' places and its fonts are scaled by dpi / 96, and moved
// to a monitor of another density it lays itself out again for that one.
class TWin32FormPeer final : public TFormPeer {
 public:
  TWin32FormPeer(TWin32Backend& backend, TForm& form);
  ~TWin32FormPeer() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(const TBounds& bounds) override;
  void SetFont(const TFont& font) override;
  void SetTabOrder(const std::vector<TControl*>& order) override;
  void Show() override;

  HWND Handle() const { return handle_; }
  TWin32Backend& Backend() const { return backend_; }
  // The density the form is laid out for.
  int Dpi() const { return dpi_; }
  // A font at that density.
  HFONT FontAtDpi(const TFont& font) const;
  // The form's font, which every control without one of its own uses.
  const TFont& Font() const { return designFont_; }

  // For the child peers: their window, with a control ID of its own and the form's font.
  HWND CreateChildWindow(const char* className, const std::string& text, DWORD style,
                         DWORD extendedStyle, const TBounds& designBounds);
  void AddChild(TChildWindow& child);
  void RemoveChild(TChildWindow& child);

  static void RegisterWindowClass(HINSTANCE instance);
  static void UnregisterWindowClass(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  TChildWindow* ChildOf(HWND window) const;
  void PressFocusedButton();
  void ChangeDpi(int dpi, const RECT* suggested);
  // The density to lay the window out at on a monitor of monitorDpi: that one where the
  // window fits its monitor's work area, else the largest that fits, down to 96.
  int LayoutDpi(int monitorDpi) const;
  // Where the client area is smaller than the controls need (even at 96 dpi on a small
  // screen, or made so by the user), the window's scroll bars move the controls.
  void UpdateScrolling();
  SIZE ContentSize() const;
  void ScrollTo(int x, int y);
  void Scroll(int bar, WORD request);
  // The control the focus went to, scrolled into view.
  void EnsureVisible(HWND control);

  TWin32Backend& backend_;
  TForm& form_;
  HWND handle_ = nullptr;
  int dpi_ = 96;
  TBounds designBounds_;
  TFont designFont_;
  HFONT font_ = nullptr;
  std::vector<TChildWindow*> children_;
  // How far the controls are scrolled, in pixels.
  POINT scrolled_{0, 0};
  bool updatingScrolling_ = false;
  // The first ID above those of the dialog manager's own buttons (IDOK, IDCANCEL, ...).
  int nextControlId_ = 100;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace drahtolin::win32
