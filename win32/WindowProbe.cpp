// drahtolin-window-probe.exe CAPTION: lists the child windows of the top-level window whose
// caption is exactly CAPTION, for the end-to-end test that drives drahtolin.exe from outside.
// drahtolin-window-probe.exe --ink CAPTION DPI: where the window shows ink (see InkProbe.h).
// drahtolin-window-probe.exe --dpi-changed CAPTION DPI: tells the window that its monitor now
// has that density (WM_DPICHANGED).
// Exit status 0 when the window exists, 2 when it does not, 64 for a wrong call.
//
// Output, one line per window, fields separated by tabs, texts in UTF-8:
//   window  LEFT TOP WIDTH HEIGHT  CLIENT-LEFT CLIENT-TOP  CAPTION   (screen coordinates)
//   CLASS   LEFT TOP WIDTH HEIGHT  CENTRE-X CENTRE-Y  visible|hidden  icon|-  TEXT
// The children come in z-order, which for the controls of a form is their tab order; their
// place is in the client area, their centre on the screen (where a click hits them). "icon"
// marks a static control that shows an icon (a message box's, say); an empty icon place
// shows nothing.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/InkProbe.h"

namespace {

constexpr UINT TimeoutMilliseconds = 2000;

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// WM_GETTEXT with a bound, so that a hung window cannot hang the test.
std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, TimeoutMilliseconds,
                           &length)) {
    return "?";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, TimeoutMilliseconds, &copied)) {
    return "?";
  }
  text.resize(copied);
  return Utf8(text);
}

bool ShowsIcon(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpiW(className, L"Static") != 0 ||
      (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
    return false;
  }
  DWORD_PTR icon = 0;
  return SendMessageTimeoutW(window, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, TimeoutMilliseconds,
                             &icon) &&
         icon != 0;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parentParameter) {
  HWND parent = reinterpret_cast<HWND>(parentParameter);
  if (GetParent(child) != parent) {
    return TRUE;  // a grandchild; only the form's own controls count
  }
  wchar_t className[128] = {};
  GetClassNameW(child, className, 128);
  RECT bounds{};
  GetWindowRect(child, &bounds);
  POINT topLeft{bounds.left, bounds.top};
  ScreenToClient(parent, &topLeft);
  std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\t%s\t%s\n", Utf8(className).c_str(), topLeft.x,
              topLeft.y, bounds.right - bounds.left, bounds.bottom - bounds.top,
              (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2,
              IsWindowVisible(child) ? "visible" : "hidden", ShowsIcon(child) ? "icon" : "-",
              TextOf(child).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  const bool ink = mode == "--ink";
  const bool dpiChanged = mode == "--dpi-changed";
  if (argc != 2 && !ink && !dpiChanged) {
    std::fprintf(stderr,
                 "Aufruf: drahtolin-window-probe FENSTERTITEL\n"
                 "        drahtolin-window-probe --ink FENSTERTITEL DPI\n"
                 "        drahtolin-window-probe --dpi-changed FENSTERTITEL DPI\n");
    return 64;
  }
  // Line ends as they are: the test reads the lines on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  HWND window = FindWindowA(nullptr, argv[argc == 4 ? 2 : 1]);
  if (window == nullptr) {
    return 2;
  }
  if (argc == 4) {
    const int dpi = std::atoi(argv[3]);
    if (dpi <= 0 || dpi > 0xFFFF) {
      return 64;
    }
    if (ink) {
      return drahtolin::win32::PrintInk(window, dpi, &TextOf) ? 0 : 1;
    }
    // As when the window moves to a monitor of that density; without the system's suggested
    // rectangle, which is an address in the window's own process.
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0, SMTO_ABORTIFHUNG,
                               TimeoutMilliseconds, &answer)
               ? 0
               : 1;
  }
  RECT bounds{};
  GetWindowRect(window, &bounds);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  std::printf("window\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\n", bounds.left, bounds.top,
              bounds.right - bounds.left, bounds.bottom - bounds.top, client.x, client.y,
              TextOf(window).c_str());
  EnumChildWindows(window, &PrintChild, reinterpret_cast<LPARAM>(window));
  return 0;
}
