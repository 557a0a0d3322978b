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
  if (modalOwner_ != nullptr) {
    EnableWindow(modalOwner_, TRUE);
  }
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

SIZE TWin32FormPeer::ContentSize() const {
  // The controls' designed places at the density: a label's window may be wider than the
  // words it places (the stand-in's widths), and a frame thicker than designed leaves the
  // window at its designed size without scroll bars still. A label counts with its top left
  // corner and its height.
  LONG right = 0;
  LONG bottom = 0;
  for (const TChildWindow* child : children_) {
    const TBounds design = child->DesignBounds();
    TBounds at = ScaledBounds(design, dpi_);
    RECT shown;
    if (design.Width == 0 && child->Handle() != nullptr && GetWindowRect(child->Handle(), &shown)) {
      at.Width = 0;
      at.Height = shown.bottom - shown.top;
    }
    right = std::max<LONG>(right, at.Left + at.Width);
    bottom = std::max<LONG>(bottom, at.Top + at.Height);
  }
  return SIZE{right, bottom};
}

void TWin32FormPeer::UpdateScrolling() {
  if (updatingScrolling_) {
    return;
  }
  updatingScrolling_ = true;
  const SIZE content = ContentSize();
  // The whole client area, without the bars, decides; a bar that is needed narrows the area,
  // which may call for the other one.
  ShowScrollBar(handle_, SB_BOTH, FALSE);
  RECT client;
  GetClientRect(handle_, &client);
  const LONG barWidth = GetSystemMetrics(SM_CXVSCROLL);
  const LONG barHeight = GetSystemMetrics(SM_CYHSCROLL);
  bool across = content.cx > client.right;
  bool down = content.cy > client.bottom;
  down = down || (across && content.cy > client.bottom - barHeight);
  across = across || (down && content.cx > client.right - barWidth);
  const LONG extents[] = {content.cx, content.cy};
  const LONG shown[] = {client.right - (down ? barWidth : 0),
                        client.bottom - (across ? barHeight : 0)};
  const bool needed[] = {across, down};
  for (const int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = static_cast<int>(extents[bar]) - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(shown[bar], 0));
    SetScrollInfo(handle_, bar, &info, FALSE);
    ShowScrollBar(handle_, bar, needed[bar]);
  }
  // The position the bars keep within their new range.
  ScrollTo(needed[SB_HORZ] ? GetScrollPos(handle_, SB_HORZ) : 0,
           needed[SB_VERT] ? GetScrollPos(handle_, SB_VERT) : 0);
  updatingScrolling_ = false;
}

void TWin32FormPeer::ScrollTo(int x, int y) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = x;
  SetScrollInfo(handle_, SB_HORZ, &info, TRUE);
  info.nPos = y;
  SetScrollInfo(handle_, SB_VERT, &info, TRUE);
  // As far as the ranges let them go.
  x = GetScrollPos(handle_, SB_HORZ);
  y = GetScrollPos(handle_, SB_VERT);
  const int dx = x - static_cast<int>(scrolled_.x);
  const int dy = y - static_cast<int>(scrolled_.y);
  if (dx == 0 && dy == 0) {
    return;
  }
  scrolled_ = POINT{x, y};
  // Each control moved itself: ScrollWindowEx moves no children of a hidden window (Wine).
  for (TChildWindow* child : children_) {
    RECT at;
    if (child->Handle() != nullptr && GetWindowRect(child->Handle(), &at)) {
      MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&at), 2);
      SetWindowPos(child->Handle(), nullptr, at.left - dx, at.top - dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  InvalidateRect(handle_, nullptr, TRUE);
}

void TWin32FormPeer::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(handle_, bar, &info);
  const int line = ScaledPixels(20, dpi_);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  if (bar == SB_HORZ) {
    ScrollTo(position, scrolled_.y);
  } else {
    ScrollTo(scrolled_.x, position);
  }
}

void TWin32FormPeer::EnsureVisible(HWND control) {
  RECT at;
  RECT client;
  if (!GetWindowRect(control, &at) || !GetClientRect(handle_, &client)) {
    return;
  }
  MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&at), 2);
  // How far to move so that [from, to) lies inside [0, length).
  const auto step = [](LONG from, LONG to, LONG length) -> int {
    if (from < 0) {
      return from;
    }
    return to > length ? std::min(from, to - length) : 0;
  };
  const int dx = step(at.left, at.right, client.right);
  const int dy = step(at.top, at.bottom, client.bottom);
  if (dx != 0 || dy != 0) {
    ScrollTo(scrolled_.x + dx, scrolled_.y + dy);
  }
}

void TWin32FormPeer::ChangeDpi(int dpi, const RECT* suggested) {
  // The controls go to their places at the density unscrolled; the sizes on the way, with
  // the controls still at the old density, decide nothing.
  ScrollTo(0, 0);
  updatingScrolling_ = true;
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
  scrolled_ = POINT{0, 0};
  for (const int bar : {SB_HORZ, SB_VERT}) {
    SetScrollPos(handle_, bar, 0, FALSE);
  }
  updatingScrolling_ = false;
  UpdateScrolling();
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

void TWin32FormPeer::ShowModal(TFormPeer& owner) {
  modalOwner_ = static_cast<TWin32FormPeer&>(owner).Handle();
  SetWindowLongPtrA(handle_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(modalOwner_));
  EnableWindow(modalOwner_, FALSE);
  KeepOnMonitor(handle_);
  ShowWindow(handle_, SW_SHOWNORMAL);
  UpdateWindow(handle_);
}

void TWin32FormPeer::Hide() {
  // The owner first, so that the system activates it rather than another program's window.
  if (modalOwner_ != nullptr) {
    EnableWindow(modalOwner_, TRUE);
  }
  ShowWindow(handle_, SW_HIDE);
  modalOwner_ = nullptr;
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
          if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == BN_SETFOCUS) {
            EnsureVisible(child->Handle());
          }
          child->Command(HIWORD(wParam));
        }
        return 0;
      }
      // IsDialogMessage sends IDOK for Enter when no button is the default. Enter in a field
      // presses nothing; Enter on a focused button presses it, as Space does.
      if (LOWORD(wParam) == IDOK) {
        PressFocusedButton();
      }
      // And IDCANCEL for Escape.
      if (LOWORD(wParam) == IDCANCEL) {
        form_.EscapePressed();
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
    case WM_SIZE:
      UpdateScrolling();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam == 0) {
        Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      break;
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
    case WM_CLOSE:
      // The title bar's close button of a modal form is its cancel button: the window stays,
      // hidden, and its owner takes the input back.
      if (modalOwner_ != nullptr) {
        form_.EscapePressed();
        return 0;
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
