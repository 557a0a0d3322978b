/*
 * Filters typed characters by rewriting them in place, where NullCharacter means dropped. The
 * numeric filters share the caller's backspace flag, which DecimalKeyDown must clear before the
 * characters of each keystroke arrive.
 */
#include "mainform/KeystrokeFilters.h"

#include <string_view>

#include "generator/DecimalSeparator.h"

namespace drahtolin {

void DecimalKeyDown(bool& backspaceFlag) {
  backspaceFlag = false;
}

void DecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form, char separator) {
  // Through unsigned char, so that a separator above 0x7F is not sign-extended into another code
  // point.
  const char32_t typedSeparator = static_cast<unsigned char>(separator);
  if (key == BackspaceCharacter) {
    backspaceFlag = true;
  }
  // Mapped before the test below: with "," in force a typed "." becomes "," and passes.
  if (key == U'.' || key == U',') {
    key = typedSeparator;
  }
  const bool accepted = (key >= U'0' && key <= U'9') || key == typedSeparator || backspaceFlag ||
                        (form == TDecimalFilterForm::ClearOnDrop && key == BackspaceCharacter);
  if (!accepted) {
    key = NullCharacter;
  }
  if (form == TDecimalFilterForm::AlwaysClear || !accepted) {
    backspaceFlag = false;
  }
}

void DecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form) {
  DecimalKeyPress(key, backspaceFlag, form, DecimalSeparator());
}

void SignedDecimalKeyPress(char32_t& key, bool& backspaceFlag, TDecimalFilterForm form) {
  // Where the sign stands in the text is not checked.
  if (key == U'-' || key == U'+') {
    // Passed as a digit would be: the flag is left as a passing character leaves it.
    if (form == TDecimalFilterForm::AlwaysClear) {
      backspaceFlag = false;
    }
    return;
  }
  DecimalKeyPress(key, backspaceFlag, form);
}

void FileNameKeyPress(char32_t& key) {
  constexpr std::u32string_view forbidden = U"?/\\|\"*:<>";
  if (forbidden.find(key) != std::u32string_view::npos) {
    key = NullCharacter;
  }
}

}  // namespace drahtolin
