#pragma once

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// A window class of this program: its procedure, the arrow cursor, no background of its own
// unless the caller gives one. Throws when Windows refuses it.
void RegisterProgramWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                HBRUSH background = nullptr, HICON icon = nullptr,
                                HICON smallIcon = nullptr);

}  // namespace drahtolin::win32
