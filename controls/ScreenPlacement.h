#pragma once

#include "controls/Types.h"

namespace drahtolin {

// Where a window goes so that all of it lies in the screen's available area (without task
// bars and panels): where it stands when it fits there; else moved in as little as it takes,
// and made smaller only across or down where the area is smaller than the window.
TBounds KeepOnScreen(const TBounds& window, const TBounds& area);

}  // namespace drahtolin
