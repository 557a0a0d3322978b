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

int FittingDensity(TSize design, TSize area, int density) {
  if (design.Width <= 0 || design.Height <= 0 || area.Width <= 0 || area.Height <= 0) {
    return density;
  }
  // design * d / 96 <= area for the largest whole d; the products fit in 64 bits.
  const long long across = 96LL * area.Width / design.Width;
  const long long down = 96LL * area.Height / design.Height;
  const long long fitting = std::min<long long>({density, across, down});
  return static_cast<int>(std::clamp<long long>(fitting, std::min(96, density), density));
}

}  // namespace drahtolin
