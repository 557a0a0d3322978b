#include "qt/QtFormPeer.h"

#include <QEvent>
#include <QScreen>

#include "controls/ScreenPlacement.h"
#include "qt/QtFonts.h"
#include "qt/QtLabelPeer.h"
#include "qt/QtLayoutScale.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtFormPeer::TQtFormPeer(TForm& form) : QWidget(nullptr), form_(form) {}

void TQtFormPeer::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void TQtFormPeer::SetBounds(const TBounds& bounds) {
  const QSize design(bounds.Width, bounds.Height);
  if (const double scale = FittingLayoutScale(design, screen()); scale != scale_) {
    ApplyLayoutScale(scale);
  }
  Place(QPoint(bounds.Left, bounds.Top), ScaledSize(design, scale_));
}

void TQtFormPeer::Place(QPoint outerPosition, QSize outerSize) {
  outerPosition_ = outerPosition;
  outerSize_ = outerSize;
  frameFitted_ = false;
  move(outerPosition_);
  resize(outerSize_);
}

void TQtFormPeer::ApplyLayoutScale(double scale) {
  scale_ = scale;
  setFont(ScaledFont(QtFont(designFont_), scale_));
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (auto* scaled = dynamic_cast<TQtScaledWidget*>(child)) {
      scaled->ApplyLayoutScale(scale_);
    }
  }
}

void TQtFormPeer::SetFont(const TFont& font) {
  designFont_ = font;
  // Edits and buttons take the form's font from Qt; labels choose their stand-in for their
  // caption.
  setFont(ScaledFont(QtFont(font), scale_));
  for (QLabel* child : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    // The peers carry no meta-object of their own: qobject_cast would take any QLabel.
    if (auto* label = dynamic_cast<TQtLabelPeer*>(child)) {
      label->FormFontChanged(font);
    }
  }
}

void TQtFormPeer::SetTabOrder(const std::vector<TControl*>& order) {
  QWidget* previous = nullptr;
  for (const TControl* control : order) {
    QWidget* next = QtWidgetOf(*control);
    if (previous != nullptr && next != nullptr) {
      setTabOrder(previous, next);
    }
    previous = next;
  }
}

void TQtFormPeer::Show() {
  // The outer bounds are known before the frame is: they include it.
  if (const QScreen* shownOn = screen()) {
    const QRect area = shownOn->availableGeometry();
    const TBounds placed = KeepOnScreen(
        TBounds{outerPosition_.x(), outerPosition_.y(), outerSize_.width(), outerSize_.height()},
        TBounds{area.x(), area.y(), area.width(), area.height()});
    if (placed.Left != outerPosition_.x() || placed.Top != outerPosition_.y() ||
        placed.Width != outerSize_.width() || placed.Height != outerSize_.height()) {
      Place(QPoint(placed.Left, placed.Top), QSize(placed.Width, placed.Height));
    }
  }
  show();
}

bool TQtFormPeer::event(QEvent* event) {
  bool handled = false;
  RunGuarded(form_.Application(), [this, event, &handled] {
    handled = QWidget::event(event);
    const bool frameMayBeKnown = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                                 event->type() == QEvent::Resize;
    if (frameMayBeKnown && !frameFitted_ && isVisible()) {
      const QSize frame = frameGeometry().size() - size();
      if (frame != QSize(0, 0)) {
        frameFitted_ = true;
        resize(outerSize_ - frame);
      }
    }
  });
  return handled;
}

}  // namespace drahtolin::qt
