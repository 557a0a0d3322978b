#include "qt/QtPaintBoxPeer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "paint/HighContrastCanvas.h"
#include "qt/QtCanvas.h"
#include "qt/QtDesktopContrast.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {
namespace {

// A plain widget is a filler to a screen reader, which passes over it in object navigation
// and offers no image; the paint box is a picture, and says what it shows as its description.
class TAccessiblePicture final : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit TAccessiblePicture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ImageInterface) {
      return static_cast<QAccessibleImageInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QString imageDescription() const override { return widget()->accessibleDescription(); }
  QSize imageSize() const override { return widget()->size(); }
  QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

QAccessibleInterface* PictureOfPaintBox(const QString&, QObject* object) {
  if (auto* peer = dynamic_cast<TQtPaintBoxPeer*>(object)) {
    return new TAccessiblePicture(peer);
  }
  return nullptr;
}

}  // namespace

TQtPaintBoxPeer::TQtPaintBoxPeer(TPaintBox& box, QWidget* parent, const TBounds& bounds,
                                 const TQtDesktopContrast& contrast)
    : QWidget(parent), box_(box), bounds_(bounds), contrast_(contrast) {
  static const bool installed = [] {
    QAccessible::installFactory(&PictureOfPaintBox);
    return true;
  }();
  static_cast<void>(installed);
  setObjectName(QString::fromStdString(box.Name()));
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A change of the palette repaints the widget by itself; one of the desktop's wish does not.
  connect(&contrast, &TQtDesktopContrast::Changed, this, qOverload<>(&QWidget::update));
}

void TQtPaintBoxPeer::Invalidate() {
  update();
}

void TQtPaintBoxPeer::ApplyLayoutScale(double scale) {
  scale_ = scale;
  setGeometry(ScaledGeometry(bounds_, scale));
  update();
}

void TQtPaintBoxPeer::paintEvent(QPaintEvent*) {
  const TPaintingScope painting;
  RunGuarded(box_.Owner().Application(), [this] {
    QPainter painter(this);
    painter.scale(scale_, scale_);
    TQtCanvas canvas(painter);
    PaintInContrast(canvas, contrast_.Colours(palette()),
                    [&](TCanvas& through) { box_.Paint(through); });
  });
}

}  // namespace drahtolin::qt
