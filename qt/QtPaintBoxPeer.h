#pragma once

#include <QWidget>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "qt/QtLayoutScale.h"

namespace drahtolin::qt {

// The Qt peer of a paint box: a widget without focus that paints itself by handing a canvas
// on its painter to the paint box's handler.
class TQtPaintBoxPeer : public QWidget, public TPaintBoxPeer, public TQtScaledWidget {
 public:
  TQtPaintBoxPeer(TPaintBox& box, QWidget* parent, const TBounds& bounds);

  void Invalidate() override;
  // The drawing is painted in designed pixels, scaled.
  void ApplyLayoutScale(double scale) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPaintBox& box_;
  TBounds bounds_;
  double scale_ = 1.0;
};

}  // namespace drahtolin::qt
