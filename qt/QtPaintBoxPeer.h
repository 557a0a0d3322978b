#pragma once

#include <QWidget>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::qt {

// The Qt peer of a paint box: a widget without focus that paints itself by handing a canvas
// on its painter to the paint box's handler.
class TQtPaintBoxPeer : public QWidget, public TPaintBoxPeer {
 public:
  TQtPaintBoxPeer(TPaintBox& box, QWidget* parent, const TBounds& bounds);

  void Invalidate() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPaintBox& box_;
};

}  // namespace drahtolin::qt
