#pragma once

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// While it lives, the box this thread shows next is described, and its stop icon named,
// "Fehler" for screen readers: the system's box leaves the icon without a name, so an error
// would sound like a notice. Never throws; where the hook cannot be set, the box is shown as it is.
class TNamedStopIcon {
 public:
  TNamedStopIcon() noexcept;
  ~TNamedStopIcon();
  TNamedStopIcon(const TNamedStopIcon&) = delete;
  TNamedStopIcon& operator=(const TNamedStopIcon&) = delete;

 private:
  HHOOK hook_;
};

// The icon of a box the system drew (a static control showing an icon), or null.
HWND FindBoxIcon(HWND box);

}  // namespace drahtolin::win32
