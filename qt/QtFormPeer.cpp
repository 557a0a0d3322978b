/*
 * Drives a form's top-level window: fits its size to the frame, scales and scrolls the controls,
 * and hands Escape and the closing of a modal window to the form. SetBounds chooses the layout
 * scale, rescales the children and stores the outer bounds, which Show may still move onto the
 * screen. The frame's size is learnt only from later events, so event() shrinks the client area
 * then and has UpdateScrolling refit the scroll bars. Scrolling goes through ScrollTo, which keeps
 * offset_ and the children's positions in step.
 */
#include "qt/QtFormPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/ScreenPlacement.h"
#include "qt/QtFonts.h"
#include "qt/QtLabelPeer.h"
#include "qt/QtLayoutScale.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtFormPeer::TQtFormPeer(TForm& form) : QWidget(nullptr), form_(form) {
  // With this as the context, the connection ends with the window. Only direct children count,
  // because EnsureVisible reads their geometry() in this window's coordinates.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && now->parentWidget() == this) {
      EnsureVisible(*now);
    }
  });
}

// Adding offset_ back undoes the scrolling: a control designed at y 100 and moved to 70 by an
// offset of 30 still counts from 100. Without controls, the null QRect has right and bottom at -1,
// which gives 0 by 0.
QSize TQtFormPeer::ContentSize() const {
  QRect covered;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child != across_ && child != down_) {
      covered |= child->geometry().translated(offset_);
    }
  }
  // The controls' own extent: a title bar or frame thicker than designed leaves the window at
  // its designed size without scroll bars still.
  return QSize(covered.right() + 1, covered.bottom() + 1);
}

void TQtFormPeer::UpdateScrolling() {
  const QSize content = ContentSize();
  bool needAcross = content.width() > width();
  bool needDown = content.height() > height();
  if (across_ == nullptr && down_ == nullptr && !needAcross && !needDown) {
    return;
  }
  const auto made = [this](QScrollBar*& bar, Qt::Orientation orientation) {
    if (bar == nullptr) {
      bar = new QScrollBar(orientation, this);
      bar->setFocusPolicy(Qt::NoFocus);
      connect(bar, &QScrollBar::valueChanged, this, [this, orientation](int value) {
        ScrollTo(orientation == Qt::Horizontal ? QPoint(value, offset_.y())
                                               : QPoint(offset_.x(), value));
      });
    }
    return bar;
  };
  // A bar across takes height, which may make the other one needed, and the other way round.
  const int barHeight = made(across_, Qt::Horizontal)->sizeHint().height();
  const int barWidth = made(down_, Qt::Vertical)->sizeHint().width();
  // Content of 800 by 600 in a window of 780 by 600 needs the bar across; if that is 16 high, only
  // 584 remain and the bar down is needed too. These lines can only add a bar, so one pass settles
  // both.
  needDown = needDown || (needAcross && content.height() > height() - barHeight);
  needAcross = needAcross || (needDown && content.width() > width() - barWidth);
  const QSize shown(width() - (needDown ? barWidth : 0), height() - (needAcross ? barHeight : 0));
  across_->setVisible(needAcross);
  down_->setVisible(needDown);
  across_->setGeometry(0, shown.height(), shown.width(), barHeight);
  down_->setGeometry(shown.width(), 0, barWidth, shown.height());
  // A shrinking range clamps the value, so a window that grows scrolls back; the range 0 to 0 of a
  // hidden bar returns its axis to the origin.
  across_->setRange(0, needAcross ? content.width() - shown.width() : 0);
  across_->setPageStep(shown.width());
  down_->setRange(0, needDown ? content.height() - shown.height() : 0);
  down_->setPageStep(shown.height());
  across_->raise();
  down_->raise();
  ScrollTo(QPoint(across_->value(), down_->value()));
}

void TQtFormPeer::ScrollTo(QPoint offset) {
  const QPoint delta = offset - offset_;
  if (delta.isNull()) {
    return;
  }
  offset_ = offset;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child != across_ && child != down_) {
      child->move(child->pos() - delta);
    }
  }
}

void TQtFormPeer::EnsureVisible(const QWidget& control) {
  if (across_ == nullptr || down_ == nullptr) {
    return;
  }
  const QRect shown(0, 0, down_->isVisible() ? down_->x() : width(),
                    across_->isVisible() ? across_->y() : height());
  const QRect at = control.geometry();
  const auto step = [](int start, int length, int shownLength) {
    // How far to move so that [start, start + length) lies inside [0, shownLength).
    if (start < 0) {
      return start;
    }
    // A control at 90, 30 long, in 100 shown pixels moves by 20. One at 10, 150 long, moves by 10
    // and not by 60: the smaller step keeps the start of a control that cannot fit in view.
    return start + length > shownLength ? std::min(start, start + length - shownLength) : 0;
  };
  // setValue clamps to the bar's range, and its valueChanged signal does the moving through
  // ScrollTo.
  across_->setValue(across_->value() + step(at.left(), at.width(), shown.width()));
  down_->setValue(down_->value() + step(at.top(), at.height(), shown.height()));
}

void TQtFormPeer::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void TQtFormPeer::SetBounds(const TBounds& bounds) {
  const QSize design(bounds.Width, bounds.Height);
  // The children are scaled before the window is resized, because the resize event measures them
  // to decide on scroll bars.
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
  // The controls go to their designed places at the scale: unscrolled.
  ScrollTo(QPoint());
  // UpdateScrolling takes the offset from the bars, so values left over here would scroll the
  // controls again.
  for (QScrollBar* bar : {across_, down_}) {
    if (bar != nullptr) {
      const QSignalBlocker quiet(bar);
      bar->setValue(0);
    }
  }
  scale_ = scale;
  // Computed from the designed font, not the current one, so that repeated changes of scale do not
  // multiply.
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
    // Pairs are linked front to back, each next behind its previous. A control without a widget
    // leaves previous null, so no pair spans it.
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
    // Place sets the full outer size and has the frame taken off anew, so it runs only for bounds
    // that changed.
    if (placed.Left != outerPosition_.x() || placed.Top != outerPosition_.y() ||
        placed.Width != outerSize_.width() || placed.Height != outerSize_.height()) {
      Place(QPoint(placed.Left, placed.Top), QSize(placed.Width, placed.Height));
    }
  }
  show();
}

void TQtFormPeer::ShowModal(TFormPeer& /*owner*/) {
  // Flag and modality come before Show: changing a flag hides a visible window, and modality takes
  // effect only on showing. No event loop runs here, so the call returns while the dialog is open.
  setWindowFlag(Qt::Dialog);
  setWindowModality(Qt::ApplicationModal);
  modal_ = true;
  Show();
  raise();
  activateWindow();
}

void TQtFormPeer::Hide() {
  modal_ = false;
  hide();
}

void TQtFormPeer::closeEvent(QCloseEvent* event) {
  if (!modal_) {
    QWidget::closeEvent(event);
    return;
  }
  // Inside event(), which guards every handler; the form hides itself.
  event->ignore();
  form_.EscapePressed();
}

void TQtFormPeer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Inside event(), which guards every handler.
    form_.EscapePressed();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TQtFormPeer::event(QEvent* event) {
  bool handled = false;
  RunGuarded(form_.Application(), [this, event, &handled] {
    handled = QWidget::event(event);
    const bool frameMayBeKnown = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                                 event->type() == QEvent::Resize;
    // A frame of 0 by 0 counts as not yet known and waits for a later event. With outer bounds of
    // 400 by 300 and a frame of 8 by 30, the client area becomes 392 by 270. frameFitted_ is set
    // before resize, whose own event comes back through here, and it keeps later resizing by the
    // user from being undone.
    if (frameMayBeKnown && !frameFitted_ && isVisible()) {
      const QSize frame = frameGeometry().size() - size();
      if (frame != QSize(0, 0)) {
        frameFitted_ = true;
        resize(outerSize_ - frame);
      }
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
      UpdateScrolling();
    }
  });
  return handled;
}

}  // namespace drahtolin::qt
