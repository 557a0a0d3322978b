#include "win32/Win32FormPeer.h"

#include <algorithm>
#include <stdexcept>

#include "controls/Application.h"
#include "controls/Controls.h"
#include "controls/ScreenPlacement.h"
#include "win32/ChildWindow.h"
#include "win32/Dpi.h"
#include "win32/TextEncoding.h"
#include "win32/Win32Backend.h"
#include "win32/Win32ButtonPeer.h"
#include "win32/WindowClass.h"

namespace drahtolin::win32 {
namespace {

constexpr char FormClassName[] = "DrahtolinForm";
constexpr int IconResource = 1;

// Where its place would put part of the window outside the work area of its monitor (the
// screen without the task bar), the window is moved in, and made smaller only where the
// area is.
void KeepOnMonitor(HWND window) {
  RECT outer;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(window, &outer) ||
      !GetMonitorInfoA(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  const RECT& work = monitor.rcWork;
  const TBounds placed{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
  const TBounds kept = KeepOnScreen(
      placed, TBounds{work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (kept != placed) {
    SetWindowPos(window, nullptr, kept.Left, kept.Top, kept.Width, kept.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

void TWin32FormPeer::RegisterWindowClass(HINSTANCE instance) {
  const auto icon = [instance](int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IconResource), IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR));
  };
  RegisterProgramWindowClass(instance, FormClassName, &TWin32FormPeer::WindowProcedure,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon(SM_CXICON),
                             icon(SM_CXSMICON));
}

void TWin32FormPeer::UnregisterWindowClass(HINSTANCE instance) {
  UnregisterClassA(FormClassName, instance);
}

TWin32FormPeer::TWin32FormPeer(TWin32Backend& backend, TForm& form)
    : backend_(backend), form_(form) {
  // Created hidden at a default place; the form sets caption, bounds and font before Show.
  handle_ = CreateWindowExA(0, FormClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, backend.Instance(), this);
  if (handle_ == nullptr) {
    throw std::runtime_error("Das Fenster konnte nicht angelegt werden");
  }
  dpi_ = DpiOfWindow(handle_);
  font_ = FontAtDpi(designFont_);
  backend_.AddForm(*this);
}

TWin32FormPeer::~TWin32FormPeer() {
  backend_.RemoveForm(*this);
  if (handle_ != nullptr) {
    DestroyWindow(handle_);
  }
}

void TWin32FormPeer::SetCaption(const std::string& caption) {
  SetWindowTextA(handle_, AnsiFromUtf8(caption).c_str());
}

HFONT TWin32FormPeer::FontAtDpi(const TFont& font) const {
  return backend_.Fonts().Get(font, dpi_);
}

void TWin32FormPeer::SetBounds(const TBounds& bounds) {
  designBounds_ = bounds;
  // The bounds are the window's outer rectangle, frame and title bar included, which is
  // what SetWindowPos places.
  const TBounds scaled = ScaledBounds(bounds, dpi_);
  SetWindowPos(handle_, nullptr, scaled.Left, scaled.Top, scaled.Width, scaled.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Placed on a monitor of another density, or one too small for it, the window lays itself
  // out for that one.
  if (const int dpi = LayoutDpi(DpiOfWindow(handle_)); dpi != dpi_) {
    ChangeDpi(dpi, nullptr);
  }
}

int TWin32FormPeer::LayoutDpi(int monitorDpi) const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (designBounds_.Width <= 0 ||
      !GetMonitorInfoA(MonitorFromWindow(handle_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return monitorDpi;
  }
  const RECT& work = monitor.rcWork;
  return FittingDensity(TSize{designBounds_.Width, designBounds_.Height},
                        TSize{work.right - work.left, work.bottom - work.top}, monitorDpi);
}

void TWin32FormPeer::ChangeDpi(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  font_ = FontAtDpi(designFont_);
  if (suggested != nullptr) {
    // Where the system suggests: the window keeps its place under the pointer.
    SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const TBounds scaled = ScaledBounds(designBounds_, dpi_);
    SetWindowPos(handle_, nullptr, scaled.Left, scaled.Top, scaled.Width, scaled.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (TChildWindow* child : children_) {
    child->DpiChanged(font_);
  }
  InvalidateRect(handle_, nullptr, TRUE);
}

void TWin32FormPeer::SetFont(const TFont& font) {
  designFont_ = font;
  font_ = FontAtDpi(font);
  for (TChildWindow* child : children_) {
    child->FormFontChanged(font_);
  }
}

void TWin32FormPeer::SetTabOrder(const std::vector<TControl*>& order) {
  // The dialog manager's Tab (IsDialogMessage) goes down the children's z-order, so the
  // controls are stacked in tab order: the first on top, each further one below the one
  // before. Labels and the paint box, which take no focus, stay below them.
  HWND previous = HWND_TOP;
  for (TControl* control : order) {
    auto* child = dynamic_cast<TChildWindow*>(&control->Peer());
    if (child == nullptr || child->Handle() == nullptr) {
      continue;
    }
    SetWindowPos(child->Handle(), previous, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    previous = child->Handle();
  }
}

void TWin32FormPeer::Show() {
  KeepOnMonitor(handle_);
  ShowWindow(handle_, backend_.TakeShowCommand());
  UpdateWindow(handle_);
}

HWND TWin32FormPeer::CreateChildWindow(const char* className, const std::string& text, DWORD style,
                                       DWORD extendedStyle, const TBounds& designBounds) {
  const std::string ansiText = AnsiFromUtf8(text);
  const TBounds bounds = ScaledBounds(designBounds, dpi_);
  const int controlId = nextControlId_++;
  HWND child = CreateWindowExA(
      extendedStyle, className, ansiText.c_str(), WS_CHILD | WS_VISIBLE | style, bounds.Left,
      bounds.Top, bounds.Width, bounds.Height, handle_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), backend_.Instance(), nullptr);
  if (child == nullptr) {
    throw std::runtime_error("Ein Steuerelement konnte nicht angelegt werden");
  }
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return child;
}

void TWin32FormPeer::AddChild(TChildWindow& child) {
  children_.push_back(&child);
}

void TWin32FormPeer::RemoveChild(TChildWindow& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

TChildWindow* TWin32FormPeer::ChildOf(HWND window) const {
  if (window == nullptr) {
    return nullptr;
  }
  for (TChildWindow* child : children_) {
    if (child->Handle() == window) {
      return child;
    }
  }
  return nullptr;
}

void TWin32FormPeer::PressFocusedButton() {
  if (auto* button = dynamic_cast<TWin32ButtonPeer*>(ChildOf(GetFocus()))) {
    button->Command(BN_CLICKED);
  }
}

LRESULT CALLBACK TWin32FormPeer::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* peer = static_cast<TWin32FormPeer*>(creation->lpCreateParams);
    peer->handle_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<TWin32FormPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (peer == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  RunGuarded(peer->form_.Application(), [&] { result = peer->Dispatch(message, wParam, lParam); });
  return result;
}

LRESULT TWin32FormPeer::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) {
        if (TChildWindow* child = ChildOf(reinterpret_cast<HWND>(lParam))) {
          child->Command(HIWORD(wParam));
        }
        return 0;
      }
      // IsDialogMessage sends IDOK for Enter when no button is the default. Enter in a field
      // presses nothing; Enter on a focused button presses it, as Space does.
      if (LOWORD(wParam) == IDOK) {
        PressFocusedButton();
      }
      return 0;
    case WM_DRAWITEM:
      if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) {
        if (TChildWindow* child = ChildOf(item->hwndItem)) {
          child->Draw(*item);
          return TRUE;
        }
      }
      break;
    case WM_DPICHANGED: {
      // Without the system's suggested rectangle, the window goes to its designed bounds.
      const int monitorDpi = HIWORD(wParam);
      const int dpi = LayoutDpi(monitorDpi);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      if (dpi == monitorDpi || suggested == nullptr) {
        ChangeDpi(dpi, suggested);
      } else {
        // Too large there at the monitor's density: where suggested, at the size that fits.
        const TBounds scaled = ScaledBounds(designBounds_, dpi);
        const RECT fitted{suggested->left, suggested->top, suggested->left + scaled.Width,
                          suggested->top + scaled.Height};
        ChangeDpi(dpi, &fitted);
      }
      return 0;
    }
    case WM_SYSCOLORCHANGE:
      // A high-contrast theme switched on or off: the drawing takes its colours.
      RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case DM_GETDEFID:
      // Neither button is the default one.
      return 0;
    case WM_ACTIVATE:
      // A plain window gives the focus to itself when it is activated again (after a
      // message box, say); a form gives it back to the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        focusWhenInactive_ = ChildOf(focus) != nullptr ? focus : nullptr;
      } else if (focusWhenInactive_ != nullptr && IsWindow(focusWhenInactive_) &&
                 !IsIconic(handle_)) {
        SetFocus(focusWhenInactive_);
        return 0;
      }
      break;
    case WM_SETTINGCHANGE:
      if (lParam != 0 && lstrcmpiA(reinterpret_cast<LPCSTR>(lParam), "intl") == 0 &&
          form_.Application().MainForm() == &form_) {
        form_.Application().SettingsChanged();
      }
      break;
    case WM_DESTROY:
      for (TChildWindow* child : children_) {
        child->Detach();
      }
      if (form_.Application().MainForm() == &form_) {
        PostQuitMessage(0);
      }
      return 0;
    case WM_NCDESTROY: {
      HWND window = handle_;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      handle_ = nullptr;
      return DefWindowProcA(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}

}  // namespace drahtolin::win32
