#pragma once

#include "controls/Backend.h"

namespace drahtolin::headless {

// A paint box in memory: it counts the repaints asked for; THeadlessBackend::Paint paints.
class THeadlessPaintBoxPeer final : public TPaintBoxPeer {
 public:
  void Invalidate() override { ++Invalidations; }
  int Invalidations = 0;
};

}  // namespace drahtolin::headless
