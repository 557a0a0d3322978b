#pragma once

// The one way the Win32 backend includes the Windows headers. WIN32_LEAN_AND_MEAN, NOMINMAX,
// STRICT and the Windows version come from win32/CMakeLists.txt.
#include <windows.h>
// windows.h after them.
#include <commctrl.h>
#include <commdlg.h>

// windows.h maps TextOut to TextOutA; the canvas has a method of that name, which must stay
// the same in every translation unit. The backend calls TextOutW by its own name.
#undef TextOut
