#pragma once

#include <QString>
#include <utility>

#include "controls/Types.h"

class QKeyEvent;

namespace drahtolin::qt {

// The Windows virtual-key code of a Qt key event: letters and digits by their ASCII codes,
// the keypad's keys by their own codes, the editing, function and modifier keys by theirs.
// A key that has no code of its own (a symbol reached with Shift or AltGr, an umlaut) gets
// the code Windows uses for a key without a mapping.
TKey VirtualKeyOf(const QKeyEvent& event);
// The code Windows gives the key-down of a keystroke that an input method consumes; it goes
// down before the characters the input method commits.
constexpr TKey ProcessKey = 0xE5;
constexpr TKey UnmappedKey = 0xFF;

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The characters a keystroke delivers on Windows: the event's text, control characters
// included (Ctrl+V gives 0x16, Enter 0x0D, Escape 0x1B, backspace 0x08), except that the
// Delete key, for which X11 reports 0x7F, produces none.
QString KeystrokeCharacters(const QKeyEvent& event);

// The key code and modifiers of a key event that carries the given replacement text:
// QLineEdit inserts the text of an ordinary key but acts on the key code of editing keys and
// shortcuts, so the code must follow the text.
std::pair<int, Qt::KeyboardModifiers> KeyForCharacters(const QString& characters);

}  // namespace drahtolin::qt
