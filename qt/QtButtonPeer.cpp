#include "qt/QtButtonPeer.h"

#include <QKeyEvent>

#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtButtonPeer::TQtButtonPeer(TButton& button, QWidget* parent, const TBounds& bounds,
                             const std::string& caption)
    : QPushButton(QString::fromStdString(caption), parent), button_(button), bounds_(bounds) {
  setObjectName(QString::fromStdString(button.Name()));
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this,
          [this] { RunGuarded(button_.Owner().Application(), [this] { button_.Click(); }); });
}

void TQtButtonPeer::ApplyLayoutScale(double scale) {
  setGeometry(ScaledGeometry(bounds_, scale));
}

void TQtButtonPeer::SetFocus() {
  setFocus();
}

bool TQtButtonPeer::Focused() const {
  return hasFocus();
}

void TQtButtonPeer::keyPressEvent(QKeyEvent* event) {
  RunGuarded(button_.Owner().Application(), [this, event] {
    // Qt presses a button on Enter only if it may become the default button, which these
    // never do; a focused button is pressed by Enter all the same.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  });
}

}  // namespace drahtolin::qt
