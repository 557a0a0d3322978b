#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/Application.h"
#include "generator/DecimalSeparator.h"
#include "mainform/Unit1.h"
#include "qt/QtBackend.h"
#include "qt/QtPeers.h"

namespace drahtolin::test {

// How long a test waits for a box or dialog it expects, and for one to close, before it
// closes it itself and fails.
constexpr int BoxDeadlineMs = 10000;

// The program's start as main() makes it, on the Qt backend, but without the event loop:
// the application titled "Drahtolin" and its main form Form1, not yet shown. The form is
// made under the given decimal separator, that of German regional settings unless a test
// names another, whatever the machine's settings are.
class TQtProgram {
 public:
  explicit TQtProgram(char separator = ',') : backend_(*qApp), application_(backend_) {
    SetDecimalSeparator(separator);
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
  }
  TQtProgram(const TQtProgram&) = delete;
  TQtProgram& operator=(const TQtProgram&) = delete;
  ~TQtProgram() { Form1 = nullptr; }

  TForm1& Form() const { return *Form1; }
  TApplication& Application() { return application_; }

 private:
  qt::TQtBackend backend_;
  TApplication application_;
};

// The Qt widget that shows a control or form.
template <typename TWidget = QWidget>
TWidget* Widget(const TControl* control) {
  return qobject_cast<TWidget*>(qt::QtWidgetOf(*control));
}
inline QWidget* Widget(const TForm& form) {
  return qt::QtWidgetOf(form);
}
inline QString TextOf(const TEdit* edit) {
  return QString::fromStdString(edit->Text());
}

// Sends one keystroke as X11 delivers it: the key code with its real text (Ctrl+V carries
// 0x16, which QTest's key clicks do not).
inline void SendKeystroke(QWidget* target, int key, Qt::KeyboardModifiers modifiers,
                          const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Types printable characters one keystroke each, as a keyboard would.
inline void TypeCharacters(QWidget* target, const QString& characters) {
  for (const QChar character : characters) {
    const QChar upper = character.toUpper();
    const Qt::KeyboardModifiers modifiers =
        (character.isLetter() && character == upper) ? Qt::ShiftModifier : Qt::NoModifier;
    SendKeystroke(target, upper.unicode(), modifiers, QString(character));
  }
}

// What a modal message box showed before the test closed it.
struct TShownBox {
  bool Shown = false;
  // Set when the box did not close on the test's key and had to be closed by force.
  bool Forced = false;
  QString Caption;
  QString Text;
  Qt::TextFormat Format = Qt::AutoText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  // What a screen reader calls the icon.
  QString IconName;
  // What a screen reader says of the box after its caption.
  QString Description;
  QStringList Buttons;
  Qt::WindowModality Modality = Qt::NonModal;
  QRect Geometry;
  QRect ScreenArea;
  QSize LabelSize;
  // The text as the box painted it.
  QImage LabelPicture;
};

// Watches for the next modal message box, records it and closes it with the given key
// (Enter by default), so that the code under test returns from its exec(). A box that is
// still open a deadline later is closed by force (Forced), so that no test hangs. Keep the
// result alive until the box has been handled.
inline std::shared_ptr<TShownBox> CloseNextMessageBox(int closingKey = Qt::Key_Return) {
  auto shown = std::make_shared<TShownBox>();
  auto* poll = new QTimer(qApp);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(
      poll, &QTimer::timeout, poll,
      [watched = std::weak_ptr(shown), poll, closingKey, started,
       closed = QPointer<QMessageBox>()]() mutable {
        const auto record = watched.lock();
        if (!record || (!record->Shown && started->elapsed() > BoxDeadlineMs)) {
          // The test that waited for a box is over, or no box came; a later box is not this
          // watcher's.
          poll->stop();
          poll->deleteLater();
          return;
        }
        if (record->Shown) {
          // Pressed once; a box that stays open past the deadline is closed by force.
          if (closed.isNull() || !closed->isVisible()) {
            poll->stop();
            poll->deleteLater();
          } else if (started->elapsed() > BoxDeadlineMs) {
            record->Forced = true;
            closed->done(QMessageBox::Ok);
          }
          return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
          return;
        }
        record->Shown = true;
        record->Caption = box->windowTitle();
        record->Text = box->text();
        record->Format = box->textFormat();
        record->Icon = box->icon();
        record->Modality = box->windowModality();
        record->Description = box->accessibleDescription();
        record->Geometry = box->frameGeometry();
        record->ScreenArea = box->screen()->availableGeometry();
        if (auto* icon = box->findChild<QWidget*>(QStringLiteral("qt_msgboxex_icon_label"))) {
          record->IconName = icon->accessibleName();
        }
        if (auto* label = box->findChild<QWidget*>(QStringLiteral("qt_msgbox_label"))) {
          record->LabelSize = label->size();
          record->LabelPicture = label->grab().toImage();
        }
        for (QAbstractButton* button : box->buttons()) {
          record->Buttons << button->text().remove(QLatin1Char('&'));
        }
        closed = box;
        started->restart();
        QKeyEvent press(QEvent::KeyPress, closingKey, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
      });
  poll->start(10);
  return shown;
}

}  // namespace drahtolin::test
