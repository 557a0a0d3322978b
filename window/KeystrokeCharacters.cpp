/*
 * Converts between key events and the characters they carry, in both directions, so that filtered
 * text can be sent on as a matching key event.
 */
#include "window/KeystrokeCharacters.h"

#include <QKeyEvent>

namespace drahtolin {

QString KeystrokeCharacters(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Delete) {
    return QString();
  }
  return event.text();
}

std::pair<int, Qt::KeyboardModifiers> KeyForCharacters(const QString& characters) {
  // Empty text, several characters or a surrogate pair have no single key; the event's text alone
  // then matters.
  if (characters.size() != 1) {
    return {Qt::Key_unknown, Qt::NoModifier};
  }
  const char16_t character = characters.front().unicode();
  // These come before the Ctrl range, which would otherwise make backspace (0x08) Ctrl+H and Tab
  // Ctrl+I.
  switch (character) {
    case u'\b':
      return {Qt::Key_Backspace, Qt::NoModifier};
    case u'\t':
      return {Qt::Key_Tab, Qt::NoModifier};
    case u'\n':
    case u'\r':
      return {Qt::Key_Return, Qt::NoModifier};
    case u'\x1b':
      return {Qt::Key_Escape, Qt::NoModifier};
    default:
      break;
  }
  // 0x16 gives Key_A + 21, which is Ctrl+V.
  if (character >= 0x01 && character <= 0x1A) {
    // Ctrl+A to Ctrl+Z
    return {Qt::Key_A + (character - 0x01), Qt::ControlModifier};
  }
  if (character < 0x20 || character == 0x7F) {
    return {Qt::Key_unknown, Qt::ControlModifier};
  }
  // Qt names a printable key by the upper-case form of its character.
  return {QChar(character).toUpper().unicode(), Qt::NoModifier};
}

}  // namespace drahtolin
