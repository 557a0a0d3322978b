#pragma once

#include <string>

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// A control's name and description for screen readers: the window's accessible object (MSAA,
// and UI Automation through its proxy) answers with them instead of guessing a name from a
// neighbouring label. Both through dynamic annotation and through the window's own answer
// to WM_GETOBJECT, which also serves where annotation is missing.
void AnnotateWindow(HWND window, const std::string& name, const std::string& description);

// The window is a picture to screen readers (ROLE_SYSTEM_GRAPHIC), found by object navigation
// with its name and description.
void AnnotatePicture(HWND window);

// Has a screen reader say text as from the window, showing nothing: UI Automation's
// notification event where the system has one (Windows 10 1709 and later), else the
// description of the control with the focus in the window's top-level window (or of the
// window itself, where none has it) changed to the text and that change reported (MSAA);
// the control has its own description back once the focus leaves it.
void AnnounceFromWindow(HWND window, const std::string& text);

}  // namespace drahtolin::win32
