#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "controls/Types.h"

namespace drahtolin {

// What a keystroke asks of the clipboard: the peer, which knows the platform's clipboard,
// does it (a page's clipboard answers only later). Copy and Cut come only with a selection;
// Cut removes it once the clipboard holds it. The page knows the numbers (web/ui.js).
enum class TClipboardRequest { None = 0, Copy = 1, Cut = 2, Paste = 3 };

// The text of an edit field and its selection, changed as a Windows edit field changes them
// once a keystroke has passed the field's handler: a character replaces the selection,
// backspace and Delete remove the selection or one character beside the caret, Ctrl+A (0x01)
// selects all, Ctrl+C, Ctrl+X and Ctrl+V (0x03, 0x18, 0x16) ask for the clipboard, every
// other control character does nothing. Written once for the backends that have no edit
// control of their own (headless, the page); positions count code points.
class TEditText {
 public:
  TEditText() = default;
  // The selection runs from anchor to caret; both are clamped to the text.
  TEditText(std::u32string text, std::size_t anchor, std::size_t caret);

  const std::u32string& Text() const { return text_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const;
  std::size_t SelectionEnd() const;
  std::u32string Selected() const;

  // The text replaced, the caret after it.
  void SetText(std::u32string text);
  void SelectAll();
  void PlaceCaret(std::size_t at);

  // A character that passed the field's handler.
  TClipboardRequest Receive(TKeyChar character);
  // What an editing key without a character does (Delete, the arrows, Home, End).
  void PerformKey(TKey key);
  // Text in place of the selection (a paste), the caret after it.
  void ReplaceSelection(std::u32string_view inserted);

 private:
  void Replace(std::size_t from, std::size_t to, std::u32string_view inserted);

  std::u32string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
};

}  // namespace drahtolin
