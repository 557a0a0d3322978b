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

  // For the child peers: their window, with a control ID of its own and the form's font.
  HWND CreateChildWindow(const char* className, const std::string& text, DWORD style,
                         DWORD extendedStyle, const TBounds& bounds);
  void AddChild(TChildWindow& child);
  void RemoveChild(TChildWindow& child);

  static void RegisterWindowClass(HINSTANCE instance);
  static void UnregisterWindowClass(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  TChildWindow* ChildOf(HWND window) const;
  void PressFocusedButton();

  TWin32Backend& backend_;
  TForm& form_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<TChildWindow*> children_;
  // The first ID above those of the dialog manager's own buttons (IDOK, IDCANCEL, ...).
  int nextControlId_ = 100;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace drahtolin::win32
