#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "window/Application.h"

namespace drahtolin::test {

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

inline void PressBackspace(QWidget* target) {
  SendKeystroke(target, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
}

// What a modal message box showed before the test closed it.
struct TShownBox {
  bool Shown = false;
  QString Caption;
  QString Text;
  Qt::TextFormat Format = Qt::AutoText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  Qt::WindowModality Modality = Qt::NonModal;
  QRect Geometry;
  QSize LabelSize;
};

// Watches for the next modal message box, records it and closes it with the given key
// (Enter by default), so that the code under test returns from its exec(). Keep the result
// alive until the box has been handled.
inline std::shared_ptr<TShownBox> CloseNextMessageBox(int closingKey = Qt::Key_Return) {
  auto shown = std::make_shared<TShownBox>();
  auto* poll = new QTimer(qApp);
  QObject::connect(
      poll, &QTimer::timeout, poll, [watched = std::weak_ptr(shown), poll, closingKey] {
        const auto shown = watched.lock();
        if (!shown) {
          // The test that waited for a box is over; a later box is not this watcher's.
          poll->stop();
          poll->deleteLater();
          return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
          return;
        }
        poll->stop();
        poll->deleteLater();
        shown->Shown = true;
        shown->Caption = box->windowTitle();
        shown->Text = box->text();
        shown->Format = box->textFormat();
        shown->Icon = box->icon();
        shown->Modality = box->windowModality();
        shown->Geometry = box->frameGeometry();
        if (auto* label = box->findChild<QWidget*>(QStringLiteral("qt_msgbox_label"))) {
          shown->LabelSize = label->size();
        }
        for (QAbstractButton* button : box->buttons()) {
          shown->Buttons << button->text().remove(QLatin1Char('&'));
        }
        QKeyEvent press(QEvent::KeyPress, closingKey, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
      });
  poll->start(10);
  return shown;
}

}  // namespace drahtolin::test
