#pragma once

#include "controls/Types.h"

namespace drahtolin {

// Where a window goes so that all of it lies in the screen's available area (without task
// bars and panels): where it stands when it fits there; else moved in as little as it takes,
// and made smaller only across or down where the area is smaller than the window.
TBounds KeepOnScreen(const TBounds& window, const TBounds& area);

// The density (dots per inch) a window of the designed size (pixels at 96 dpi) is laid out
// at on a screen of the given density and available area (in that screen's pixels): the
// screen's own where the window fits at it, else the largest that fits, but never below the
// designed 96; there the window is as small as it gets and scrolls what the area lacks.
int FittingDensity(TSize design, TSize area, int density);

}  // namespace drahtolin
