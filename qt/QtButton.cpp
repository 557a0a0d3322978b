#include "qt/QtButton.h"

#include <QKeyEvent>

#include "qt/QtPeers.h"

namespace drahtolin {

TQtButton::TQtButton(TButton& button, QWidget* parent, const TBounds& bounds,
                     const std::string& caption)
    : QPushButton(QString::fromStdString(caption), parent), button_(button) {
  setObjectName(QString::fromStdString(button.Name()));
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this,
          [this] { RunGuarded(button_.Owner().Application(), [this] { button_.Click(); }); });
}

void TQtButton::SetFocus() {
  setFocus();
}

bool TQtButton::Focused() const {
  return hasFocus();
}

void TQtButton::keyPressEvent(QKeyEvent* event) {
  // Qt presses a button on Enter only if it may become the default button, which these never
  // do; a focused button is pressed by Enter all the same.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace drahtolin
