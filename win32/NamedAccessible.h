#pragma once

#include <string>

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// Makes the window's accessible object (MSAA, and UI Automation through its proxy) answer
// with this name and description: the window answers WM_GETOBJECT with the system's own
// object for it, wrapped so that only these two texts differ. Works where dynamic annotation
// does not (Wine); an empty text leaves the system's own. Called again, the texts change.
void ServeAccessibleTexts(HWND window, const std::string& name, const std::string& description);
// Only the description; the name stays.
void ServeAccessibleDescription(HWND window, const std::string& description);
// The role the window answers with (ROLE_SYSTEM_GRAPHIC and the like) instead of the system's.
void ServeAccessibleRole(HWND window, LONG role);
// News as the window's description until it loses the focus; then its own comes back, and
// takeBack is called with it (for the annotation beside the served texts).
void ServeNewsUntilTheFocusLeaves(HWND window, const std::string& news,
                                  void (*takeBack)(HWND, const std::string&));

}  // namespace drahtolin::win32
