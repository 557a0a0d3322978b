/*
 * Turns Qt's key and input method events into the control's KeyDown and KeyPress calls before the
 * text changes. Typed keys go through DeliverKeystroke and composed text through DeliverCommit;
 * both filter their characters and give QLineEdit either the original event or a rebuilt one with
 * what is left. Once the text has changed, textChanged leads to the control's Changed.
 */
#include "qt/QtEditPeer.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "qt/QtKeys.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

// The text is set before textChanged is connected, so the initial text causes no Changed.
TQtEditPeer::TQtEditPeer(TEdit& edit, QWidget* parent, const TBounds& bounds,
                         const std::string& text)
    : QLineEdit(QString::fromStdString(text), parent), edit_(edit), bounds_(bounds) {
  setObjectName(QString::fromStdString(edit.Name()));
  setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  connect(this, &QLineEdit::textChanged, this,
          [this] { RunGuarded(edit_.Owner().Application(), [this] { edit_.Changed(); }); });
}

std::string TQtEditPeer::Text() const {
  return text().toStdString();
}

// Skips the character filter, but still leads to Changed when the text differs from the old one.
void TQtEditPeer::SetText(const std::string& text) {
  setText(QString::fromStdString(text));
}

void TQtEditPeer::SetFocus() {
  setFocus();
}

bool TQtEditPeer::Focused() const {
  return hasFocus();
}

void TQtEditPeer::SelectAll() {
  selectAll();
}

// Scales from the design bounds and not from the current geometry, so repeated calls do not add
// up.
void TQtEditPeer::ApplyLayoutScale(double scale) {
  setGeometry(ScaledGeometry(bounds_, scale));
}

QString TQtEditPeer::FilterCharacters(const QString& characters) {
  QString passed;
  // Works on whole code points, so a character that takes two QChars gives one KeyPress.
  for (const char32_t typed : characters.toUcs4()) {
    TKeyChar character = typed;
    if (edit_.KeyPress(character)) {
      passed.append(QString::fromUcs4(&character, 1));
    }
  }
  return passed;
}

void TQtEditPeer::keyPressEvent(QKeyEvent* event) {
  RunGuarded(edit_.Owner().Application(), [this, event] { DeliverKeystroke(*event); });
}

void TQtEditPeer::DeliverKeystroke(QKeyEvent& event) {
  const TKey key = edit_.KeyDown(VirtualKeyOf(event), ShiftStateOf(event.modifiers()));
  const QString typed = KeystrokeCharacters(event);
  const QString passed = FilterCharacters(typed);
  // A key the key-down handler set to 0 does nothing in the field; its characters, already
  // produced, still arrive.
  if (key != 0 && passed == typed) {
    QLineEdit::keyPressEvent(&event);
    return;
  }
  // Nothing is left to insert; accepting the event keeps Qt from offering the key to the parent
  // widget.
  if (passed.isEmpty()) {
    event.accept();
    return;
  }
  // The field gets an event built from the remaining characters, so the original key cannot act:
  // if a handler turns a point into a comma, the field sees a comma typed.
  const auto [replacementKey, modifiers] = KeyForCharacters(passed);
  QKeyEvent replacement(QEvent::KeyPress, replacementKey, modifiers, event.nativeScanCode(),
                        event.nativeVirtualKey(), event.nativeModifiers(), passed,
                        event.isAutoRepeat(), event.count());
  QLineEdit::keyPressEvent(&replacement);
  event.setAccepted(replacement.isAccepted());
}

void TQtEditPeer::inputMethodEvent(QInputMethodEvent* event) {
  RunGuarded(edit_.Owner().Application(), [this, event] { DeliverCommit(*event); });
}

void TQtEditPeer::DeliverCommit(QInputMethodEvent& event) {
  const QString committed = event.commitString();
  // No finished characters, only a change of the composition, so the control gets no key events.
  if (committed.isEmpty()) {
    QLineEdit::inputMethodEvent(&event);
    return;
  }
  // Composed characters (dead keys, an input method) bypass keyPressEvent; the keystroke
  // that completed the composition went down before they arrive, as on Windows.
  edit_.KeyDown(ProcessKey, ShiftStateOf(QGuiApplication::keyboardModifiers()));
  const QString passed = FilterCharacters(committed);
  if (passed == committed) {
    QLineEdit::inputMethodEvent(&event);
    return;
  }
  // Sent even when passed is empty, so that the preedit text and the replacement range still take
  // effect.
  QInputMethodEvent filtered(event.preeditString(), event.attributes());
  filtered.setCommitString(passed, event.replacementStart(), event.replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event.setAccepted(filtered.isAccepted());
}

}  // namespace drahtolin::qt
