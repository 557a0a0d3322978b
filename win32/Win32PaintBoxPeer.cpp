/*
 * Ties a window to its peer object through GWLP_USERDATA and paints the box when Windows asks. The
 * constructor stores the object's address there, the window procedure reads it back at each
 * message, and the destructor and WM_NCDESTROY both clear it. Invalidate only marks the window;
 * the drawing follows with WM_PAINT. The window class must be registered before the first peer is
 * made, and unregistered after the last window is gone.
 */
#include "win32/Win32PaintBoxPeer.h"

#include <optional>

#include "controls/Application.h"
#include "controls/Controls.h"
#include "paint/HighContrastCanvas.h"
#include "win32/Accessibility.h"
#include "win32/GdiCanvas.h"
#include "win32/Win32Backend.h"
#include "win32/Win32FormPeer.h"
#include "win32/WindowClass.h"

namespace drahtolin::win32 {
namespace {

constexpr char PaintBoxClassName[] = "DrahtolinPaintBox";

TColor ColorOf(COLORREF color) {
  return TColor{GetRValue(color), GetGValue(color), GetBValue(color)};
}

// The window colours of the high-contrast theme, where the user chose one.
std::optional<THighContrast> HighContrastColours() {
  HIGHCONTRASTA contrast{};
  contrast.cbSize = sizeof contrast;
  // Windows reads cbSize to tell the structure's version, so it is set before the call. A failed
  // query counts as no high contrast.
  if (!SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) ||
      (contrast.dwFlags & HCF_HIGHCONTRASTON) == 0) {
    return std::nullopt;
  }
  return THighContrast{ColorOf(GetSysColor(COLOR_WINDOW)), ColorOf(GetSysColor(COLOR_WINDOWTEXT))};
}

}  // namespace

void TWin32PaintBoxPeer::RegisterWindowClass(HINSTANCE instance) {
  RegisterProgramWindowClass(instance, PaintBoxClassName, &TWin32PaintBoxPeer::WindowProcedure);
}

void TWin32PaintBoxPeer::UnregisterWindowClass(HINSTANCE instance) {
  UnregisterClassA(PaintBoxClassName, instance);
}

TWin32PaintBoxPeer::TWin32PaintBoxPeer(TWin32FormPeer& form, TPaintBox& box, const TBounds& bounds)
    : TChildWindow(form, PaintBoxClassName, "", 0, 0, bounds), box_(box) {
  // Messages sent while the window is being created come before this line; they find a null peer
  // and get the default handling.
  SetWindowLongPtrA(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  AnnotatePicture(Handle());
}

TWin32PaintBoxPeer::~TWin32PaintBoxPeer() {
  if (Handle() != nullptr) {
    SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
  }
}

void TWin32PaintBoxPeer::Invalidate() {
  if (Handle() != nullptr) {
    // FALSE asks for no erasing, as the next painting covers the old picture.
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

LRESULT CALLBACK TWin32PaintBoxPeer::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
  auto* peer = reinterpret_cast<TWin32PaintBoxPeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      // The drawing covers the whole box.
      return 1;
    case WM_PAINT:
      if (peer != nullptr) {
        RunGuarded(peer->box_.Owner().Application(), [peer] { peer->Paint(); });
        return 0;
      }
      // Without a peer, DefWindowProcA validates the area; left invalid, it would bring WM_PAINT
      // again and again.
      break;
    case WM_NCDESTROY:
      if (peer != nullptr) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        peer->Detach();
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void TWin32PaintBoxPeer::Paint() {
  PAINTSTRUCT paint{};
  HDC screen = BeginPaint(Handle(), &paint);
  if (screen == nullptr) {
    return;
  }
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  // Short of memory for the bitmap, it draws straight onto the screen.
  HDC target = bitmap != nullptr ? memory : screen;
  HGDIOBJ previous = bitmap != nullptr ? SelectObject(memory, bitmap) : nullptr;
  // Making the canvas can fail for want of memory; the painting still ends (EndPaint).
  RunGuarded(box_.Owner().Application(), [&] {
    TGdiCanvas canvas(target, Form().Backend().Fonts(), Form().Dpi());
    // The contrast colours are asked for at each painting, so a changed theme shows with the next
    // one.
    PaintInContrast(canvas, HighContrastColours(), [&](TCanvas& through) { box_.Paint(through); });
  });
  if (bitmap != nullptr) {
    // The screen's DC from BeginPaint is clipped to the invalid area, so copying the full size
    // changes only that part.
    BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the previous one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  if (memory != nullptr) {
    DeleteDC(memory);
  }
  EndPaint(Handle(), &paint);
}

}  // namespace drahtolin::win32
