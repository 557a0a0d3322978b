#include "win32/NamedStopIcon.h"

#include "win32/Accessibility.h"

namespace drahtolin::win32 {
namespace {

bool HasClass(HWND window, const char* className) {
  char name[32];
  return GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, className) == 0;
}

BOOL CALLBACK TakeIfIcon(HWND child, LPARAM found) {
  if (HasClass(child, "Static") &&
      (static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & SS_TYPEMASK) == SS_ICON) {
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
  }
  return TRUE;
}

// The box is made with all its controls when it is activated.
LRESULT CALLBACK NameTheIconOnActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    if (HasClass(box, "#32770")) {
      try {
        // A screen reader speaks the box's caption, its description and its text on its
        // own, and the icon only in a review.
        AnnotateWindow(box, "", "Fehler");
        if (HWND icon = FindBoxIcon(box)) {
          AnnotateWindow(icon, "Fehler", "");
        }
      } catch (...) {
        // No memory for the name: the box is shown all the same.
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

HWND FindBoxIcon(HWND box) {
  HWND found = nullptr;
  EnumChildWindows(box, &TakeIfIcon, reinterpret_cast<LPARAM>(&found));
  return found;
}

TNamedStopIcon::TNamedStopIcon() noexcept
    : hook_(SetWindowsHookExA(WH_CBT, &NameTheIconOnActivation, nullptr, GetCurrentThreadId())) {}

TNamedStopIcon::~TNamedStopIcon() {
  if (hook_ != nullptr) {
    UnhookWindowsHookEx(hook_);
  }
}

}  // namespace drahtolin::win32
