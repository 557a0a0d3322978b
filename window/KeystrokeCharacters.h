#pragma once

#include <QString>
#include <utility>

class QKeyEvent;

namespace drahtolin {

// The characters a keystroke delivers on Windows: the event's text, control characters
// included (Ctrl+V gives 0x16, Enter 0x0D, Escape 0x1B, backspace 0x08), except that the
// Delete key, for which X11 reports 0x7F, produces none.
QString KeystrokeCharacters(const QKeyEvent& event);

// The key code and modifiers of a key event that carries the given replacement text:
// QLineEdit inserts the text of an ordinary key but acts on the key code of editing keys and
// shortcuts, so the code must follow the text.
std::pair<int, Qt::KeyboardModifiers> KeyForCharacters(const QString& characters);

}  // namespace drahtolin
