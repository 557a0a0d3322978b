/*
 * Translates between Qt's key events and the Windows key model in both directions: an event yields
 * a virtual-key code, a shift state and the characters it types, while replacement characters
 * yield the Qt key and modifiers for an event that carries them. The functions share no state, and
 * a key or text without a counterpart gives a marker value, not an error.
 */
#include "qt/QtKeys.h"

#include <QKeyEvent>

namespace drahtolin::qt {
namespace {

using vk::Add;
using vk::Apps;
using vk::CapsLock;
using vk::Divide;
using vk::F1;
using vk::LeftWindows;
using vk::Multiply;
using vk::NumLock;
using vk::Numpad0;
using vk::OemPlus;
using vk::PageDown;
using vk::PageUp;
using vk::Pause;
using vk::PrintScreen;
using vk::ScrollLock;
using vk::Subtract;

// A result of 0 means the keypad has no code of its own for the key, and the caller goes on with
// the general table: with Num Lock off, keypad 7 arrives as Key_Home.
TKey KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return static_cast<TKey>(Numpad0 + (key - Qt::Key_0));
  }
  switch (key) {
    case Qt::Key_Asterisk:
      return Multiply;
    case Qt::Key_Plus:
      return Add;
    case Qt::Key_Minus:
      return Subtract;
    case Qt::Key_Slash:
      return Divide;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return vk::Decimal;
    case Qt::Key_Enter:
      return vk::Return;
    default:
      return 0;
  }
}

}  // namespace

TKey VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  // Tested first because Qt reports keypad 5 and the 5 of the top row as the same Key_5; only this
  // modifier tells them apart.
  if (event.modifiers().testFlag(Qt::KeypadModifier)) {
    if (const TKey keypad = KeypadKey(key); keypad != 0) {
      return keypad;
    }
  }
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<TKey>(key);  // Qt's codes are the ASCII codes here, as Windows' are
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    return static_cast<TKey>(F1 + (key - Qt::Key_F1));
  }
  switch (key) {
    case Qt::Key_Backspace:
      return vk::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the Shift is told by ShiftStateOf.
    case Qt::Key_Backtab:
      return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::Return;
    case Qt::Key_Shift:
      return vk::Shift;
    case Qt::Key_Control:
      return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return vk::Menu;
    case Qt::Key_Pause:
      return Pause;
    case Qt::Key_CapsLock:
      return CapsLock;
    case Qt::Key_Escape:
      return vk::Escape;
    case Qt::Key_Space:
      return vk::Space;
    case Qt::Key_PageUp:
      return PageUp;
    case Qt::Key_PageDown:
      return PageDown;
    case Qt::Key_End:
      return vk::End;
    case Qt::Key_Home:
      return vk::Home;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_Print:
      return PrintScreen;
    case Qt::Key_Insert:
      return vk::Insert;
    case Qt::Key_Delete:
      return vk::Delete;
    case Qt::Key_Meta:
      return LeftWindows;
    case Qt::Key_Menu:
      return Apps;
    case Qt::Key_NumLock:
      return NumLock;
    case Qt::Key_ScrollLock:
      return ScrollLock;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return OemPlus;
    case Qt::Key_Comma:
      return vk::OemComma;
    case Qt::Key_Minus:
      return vk::OemMinus;
    case Qt::Key_Period:
      return vk::OemPeriod;
    default:
      return UnmappedKey;
  }
}

// Modifiers without a flag here, such as Meta or the keypad's, are dropped.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  TShiftState shift;
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    shift = shift | TShiftFlag::Shift;
  }
  if (modifiers.testFlag(Qt::AltModifier)) {
    shift = shift | TShiftFlag::Alt;
  }
  if (modifiers.testFlag(Qt::ControlModifier)) {
    shift = shift | TShiftFlag::Ctrl;
  }
  return shift;
}

QString KeystrokeCharacters(const QKeyEvent& event) {
  // The key is tested, not the text: a 0x7F that arrives with another key stays.
  if (event.key() == Qt::Key_Delete) {
    return QString();
  }
  return event.text();
}

std::pair<int, Qt::KeyboardModifiers> KeyForCharacters(const QString& characters) {
  // size() counts UTF-16 units, so a character stored as a surrogate pair counts as two and is
  // turned down like empty or longer text.
  if (characters.size() != 1) {
    return {Qt::Key_unknown, Qt::NoModifier};
  }
  const char16_t character = characters.front().unicode();
  // These cases must precede the Ctrl range below, which overlaps them: 0x09 is Tab here and not
  // Ctrl+I, 0x0D is Return and not Ctrl+M.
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
  // For example, 0x16 gives Key_A + 21, which is Key_V, with Ctrl.
  if (character >= 0x01 && character <= 0x1A) {
    // Ctrl+A to Ctrl+Z
    return {Qt::Key_A + (character - 0x01), Qt::ControlModifier};
  }
  // What reaches this test and matches is 0x00, 0x1C to 0x1F and 0x7F.
  if (character < 0x20 || character == 0x7F) {
    return {Qt::Key_unknown, Qt::ControlModifier};
  }
  // Qt names a printable key by the upper-case form of its character.
  return {QChar(character).toUpper().unicode(), Qt::NoModifier};
}

}  // namespace drahtolin::qt
