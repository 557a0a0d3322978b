#include "controls/ScreenPlacement.h"

#include <algorithm>

namespace drahtolin {
namespace {

// One dimension: the start and length that keep [start, start + length) inside
// [areaStart, areaStart + areaLength).
void KeepInside(int& start, int& length, int areaStart, int areaLength) {
  length = std::min(length, areaLength);
  start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

TBounds KeepOnScreen(const TBounds& window, const TBounds& area) {
  if (area.Width <= 0 || area.Height <= 0) {
    return window;
  }
  TBounds placed = window;
  KeepInside(placed.Left, placed.Width, area.Left, area.Width);
  KeepInside(placed.Top, placed.Height, area.Top, area.Height);
  return placed;
}

}  // namespace drahtolin
