#include "win32/Dpi.h"

#include "paint/CaptionLayout.h"

namespace drahtolin::win32 {
namespace {

using TGetDpiForWindow = UINT(WINAPI*)(HWND);

// Windows 10 1607 and later; the program also runs on Windows 7, so it is looked up.
TGetDpiForWindow GetDpiForWindowFunction() {
  static const auto function = [] {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC found = user32 != nullptr ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    return reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void (*)()>(found));
  }();
  return function;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : DesignDpi;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : DesignDpi;
}

}  // namespace

int DpiOfWindow(HWND window) {
  if (const TGetDpiForWindow getDpi = GetDpiForWindowFunction(); getDpi && window != nullptr) {
    if (const UINT dpi = getDpi(window); dpi > 0) {
      return static_cast<int>(dpi);
    }
  }
  return SystemDpi();
}

int ScaledPixels(int designPixels, int dpi) {
  return ScaleDesignPixels(designPixels, static_cast<double>(dpi) / DesignDpi);
}

TBounds ScaledBounds(const TBounds& design, int dpi) {
  // Both edges are scaled, so that neighbours keep their distances after rounding.
  const int left = ScaledPixels(design.Left, dpi);
  const int top = ScaledPixels(design.Top, dpi);
  return TBounds{left, top, ScaledPixels(design.Left + design.Width, dpi) - left,
                 ScaledPixels(design.Top + design.Height, dpi) - top};
}

}  // namespace drahtolin::win32
