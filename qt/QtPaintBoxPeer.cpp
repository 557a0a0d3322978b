/*
 * Shows a paint box as a Qt widget, passing repaint requests to Qt and paint events to the box.
 */
#include "qt/QtPaintBoxPeer.h"

#include <QPainter>

#include "qt/QtCanvas.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtPaintBoxPeer::TQtPaintBoxPeer(TPaintBox& box, QWidget* parent, const TBounds& bounds)
    : QWidget(parent), box_(box) {
  setObjectName(QString::fromStdString(box.Name()));
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  setFocusPolicy(Qt::NoFocus);
  // Qt does not clear the background first, so the paint handler must cover the whole area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQtPaintBoxPeer::Invalidate() {
  update();
}

void TQtPaintBoxPeer::paintEvent(QPaintEvent*) {
  // Declared outside the guarded call, so an error box asked for during painting is queued.
  const TPaintingScope painting;
  RunGuarded(box_.Owner().Application(), [this] {
    QPainter painter(this);
    TQtCanvas canvas(painter);
    box_.Paint(canvas);
  });
}

}  // namespace drahtolin::qt
