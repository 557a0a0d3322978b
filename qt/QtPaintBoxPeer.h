#pragma once

#include <QWidget>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "qt/QtLayoutScale.h"

namespace drahtolin::qt {

class TQtDesktopContrast;

// The Qt peer of a paint box: a widget without focus that paints itself by handing a canvas
// on its painter to the paint box's handler, in the palette's colours while the desktop asks
// for high contrast.
class TQtPaintBoxPeer : public QWidget, public TPaintBoxPeer, public TQtScaledWidget {
 public:
  TQtPaintBoxPeer(TPaintBox& box, QWidget* parent, const TBounds& bounds,
                  const TQtDesktopContrast& contrast);

  void Invalidate() override;
  // The drawing is painted in designed pixels, scaled.
  void ApplyLayoutScale(double scale) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPaintBox& box_;
  TBounds bounds_;
  const TQtDesktopContrast& contrast_;
  double scale_ = 1.0;
};

}  // namespace drahtolin::qt
