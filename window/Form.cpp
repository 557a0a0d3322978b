/*
 * Corrects the client size once after showing, so that the window with its frame has the size
 * asked for.
 */
#include "window/Form.h"

#include <QEvent>

namespace drahtolin {

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::SetBounds(int left, int top, int width, int height) {
  outerSize_ = QSize(width, height);
  frameFitted_ = false;
  move(left, top);
  resize(outerSize_);
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const bool frameMayBeKnown = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                               event->type() == QEvent::Resize;
  if (frameMayBeKnown && !frameFitted_ && isVisible()) {
    const QSize frame = frameGeometry().size() - size();
    // A difference of zero means the frame is not known yet; a later event tries again.
    if (frame != QSize(0, 0)) {
      // Set before resize, whose own Resize event comes back through here.
      frameFitted_ = true;
      resize(outerSize_ - frame);
    }
  }
  return handled;
}

}  // namespace drahtolin
