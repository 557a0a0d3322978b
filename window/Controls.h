#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace drahtolin {

using TShiftState = Qt::KeyboardModifiers;
// Key-down: the key code by reference (0 cancels the key's own editing action) and the
// modifier keys.
using TKeyDownHandler = std::function<void(QObject* sender, int& key, TShiftState shift)>;
// Character: one character by reference; replacing it changes what the field receives,
// the null character drops it.
using TKeyPressHandler = std::function<void(QObject* sender, char32_t& key)>;
using TNotifyHandler = std::function<void(QObject* sender)>;

// A single-line edit field that delivers each keystroke as Windows does: the key-down
// handler first, then one character event for every character the keystroke produces.
class TEdit : public QLineEdit {
 public:
  TEdit(QWidget* parent, QRect bounds, const QString& text);

  TKeyDownHandler OnKeyDown;
  TKeyPressHandler OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  int RaiseKeyDown(int key, TShiftState shift);
  QString FilterCharacters(const QString& characters);
};

// A push button that is never the default button: Enter in a field presses nothing, while
// Enter or Space on the focused button presses it.
class TButton : public QPushButton {
 public:
  TButton(QWidget* parent, QRect bounds, const QString& caption);

  TNotifyHandler OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A label sized to its caption in its font, at a fixed position.
class TLabel : public QLabel {
 public:
  TLabel(QWidget* parent, QPoint position, const QString& caption);
  void SetCaptionFont(const QFont& font);
};

}  // namespace drahtolin
