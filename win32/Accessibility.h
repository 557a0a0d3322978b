#pragma once

#include <string>

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// A control's name and description for screen readers: the window's accessible object (MSAA,
// and UI Automation through its proxy) answers with them instead of guessing a name from a
// neighbouring label. Both through dynamic annotation and through the window's own answer
// to WM_GETOBJECT, which also serves where annotation is missing.
void AnnotateWindow(HWND window, const std::string& name, const std::string& description);

// Has a screen reader say text as from the window, showing nothing: UI Automation's
// notification event where the system has one (Windows 10 1709 and later), else the
// window's description changed to the text and that change reported (MSAA).
void AnnounceFromWindow(HWND window, const std::string& text);

}  // namespace drahtolin::win32
