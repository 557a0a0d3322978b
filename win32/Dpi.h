#pragma once

#include "controls/Types.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// The density the window is designed for.
constexpr int DesignDpi = 96;

// The dots per inch of the monitor a window is on (the process is aware of each monitor's
// density); the system's density where the system cannot tell it per window (before
// Windows 10), 96 where it cannot tell at all.
int DpiOfWindow(HWND window);

// Positions and sizes of the design, in pixels at 96 dpi, at a density.
int ScaledPixels(int designPixels, int dpi);
TBounds ScaledBounds(const TBounds& design, int dpi);

}  // namespace drahtolin::win32
