#pragma once

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// A paint box as a <canvas> of the page, its backing store at the device pixel ratio. The
// page paints it in its next animation frame after a request (WebEvents.cpp).
class TWebPaintBoxPeer final : public TPaintBoxPeer {
 public:
  TWebPaintBoxPeer(TPaintBox& box, int id, const TBounds& bounds);
  void Invalidate() override;

 private:
  int id_;
};

}  // namespace drahtolin::web
