/*
 * Fills a WNDCLASSEXA from the caller's values and registers it, turning a refusal by Windows into
 * an exception.
 */
#include "win32/WindowClass.h"

#include <stdexcept>

namespace drahtolin::win32 {

void RegisterProgramWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                HBRUSH background, HICON icon, HICON smallIcon) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  // The arrow is a shared system cursor: it is loaded with no instance and needs no freeing.
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  // Registering the same name twice for one instance also returns 0 and so throws.
  if (RegisterClassExA(&windowClass) == 0) {
    throw std::runtime_error("Die Fensterklasse konnte nicht angemeldet werden");
  }
}

}  // namespace drahtolin::win32
