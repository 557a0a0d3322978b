#include "window/MessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "frontend/ErrorBoxText.h"
#include "window/Application.h"

namespace drahtolin {
namespace {

// Qt wraps a message box's text at min(half the screen, 500 px) and centres it over its
// parent; this box wraps at half the screen and stands in the middle of the screen.
class TMessageBox : public QMessageBox {
 public:
  TMessageBox(QMessageBox::Icon icon, const std::string& text)
      : QMessageBox(icon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow()) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QRect screenArea = screen()->availableGeometry();
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      const int limit = screenArea.width() / 2;
      label->setWordWrap(false);
      const bool wraps = label->sizeHint().width() > limit;
      label->setWordWrap(wraps);
      label->setFixedWidth(wraps ? limit : label->sizeHint().width());
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      adjustSize();
      setFixedSize(size());
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screenArea.center());
    move(frame.topLeft());
  }
};

void ShowModalBox(QMessageBox::Icon icon, const std::string& text) {
  TMessageBox box(icon, text);
  box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const std::string& message) noexcept {
  try {
    ShowModalBox(QMessageBox::Critical, ErrorBoxText(message));
  } catch (...) {
    // Nothing is left to tell the user with; the window goes on as after a shown error.
  }
}

}  // namespace drahtolin
