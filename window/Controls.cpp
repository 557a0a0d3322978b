/*
 * Turns Qt's key, input method and click events into calls of the handlers assigned to the
 * controls. TEdit raises the key-down handler, sends the text through the character handler and
 * then gives QLineEdit either the untouched event or one rebuilt around the filtered text. Each
 * handler runs inside InvokeHandler, so its failure ends in an error box and the event continues
 * from there.
 */
#include "window/Controls.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "window/HandlerInvocation.h"
#include "window/KeystrokeCharacters.h"
#include "frontend/KeystrokeFilters.h"

namespace drahtolin {

TEdit::TEdit(QWidget* parent, QRect bounds, const QString& text) : QLineEdit(text, parent) {
  setGeometry(bounds);
}

// The handler changes the local copy of the key, which is returned. Callers only compare it with
// 0; any other new value has no effect.
int TEdit::RaiseKeyDown(int key, TShiftState shift) {
  if (OnKeyDown) {
    InvokeHandler([&] { OnKeyDown(this, key, shift); });
  }
  return key;
}

QString TEdit::FilterCharacters(const QString& characters) {
  if (!OnKeyPress) {
    return characters;
  }
  QString passed;
  // Going through UCS-4 gives a character outside the 16-bit range to the handler once, not as two
  // surrogates.
  for (const char32_t typed : characters.toUcs4()) {
    char32_t character = typed;
    // A character whose handler failed is not delivered, as its handler did not finish.
    const bool finished = InvokeHandler([&] { OnKeyPress(this, character); });
    if (finished && character != NullCharacter) {
      passed.append(QString::fromUcs4(&character, 1));
    }
  }
  return passed;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const int key = RaiseKeyDown(event->key(), event->modifiers());
  const QString typed = KeystrokeCharacters(*event);
  const QString passed = FilterCharacters(typed);
  // A key without text, such as an arrow, compares equal as empty and reaches QLineEdit unless the
  // handler set the key to 0.
  if (key != 0 && passed == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Accepting the event keeps a swallowed key from travelling on to the parent widget.
  if (passed.isEmpty()) {
    event->accept();
    return;
  }
  // A "." that the handler turned into "," arrives as the comma key. Text that passed is delivered
  // even when the key was set to 0.
  const auto [replacementKey, modifiers] = KeyForCharacters(passed);
  QKeyEvent replacement(QEvent::KeyPress, replacementKey, modifiers, event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), passed,
                        event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&replacement);
  event->setAccepted(replacement.isAccepted());
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  // Without a commit string only the composition in progress changes, so there is nothing to
  // filter yet.
  if (committed.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Composed characters (dead keys, an input method) bypass keyPressEvent; the keystroke
  // that completed the composition went down before they arrive.
  RaiseKeyDown(Qt::Key_unknown, QGuiApplication::keyboardModifiers());
  const QString passed = FilterCharacters(committed);
  if (passed == committed) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Sent even if no character passed, so that the field still leaves its composition state.
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event->setAccepted(filtered.isAccepted());
}

TButton::TButton(QWidget* parent, QRect bounds, const QString& caption)
    : QPushButton(caption, parent) {
  setGeometry(bounds);
  setAutoDefault(false);
  setDefault(false);
  // OnClick is looked up at each click, so it may be assigned after construction.
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) {
      InvokeHandler([this] { OnClick(this); });
    }
  });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  // Qt presses a button on Enter only if it may become the default button, which these never
  // do; a focused button is pressed by Enter all the same.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the number pad carries KeypadModifier, which is masked out; Ctrl+Enter goes to Qt.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent, QPoint position, const QString& caption) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  move(position);
  adjustSize();
}

void TLabel::SetCaptionFont(const QFont& font) {
  setFont(font);
  // The old size was measured in the previous font.
  adjustSize();
}

}  // namespace drahtolin
