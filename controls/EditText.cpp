// The editing rules of a field without a toolkit's edit control (headless, the page).
#include "controls/EditText.h"

#include <algorithm>
#include <utility>

namespace drahtolin {

// Members are initialised in the order the class declares them, text_ first, so the clamps measure
// the stored text and not the moved-from parameter.
TEditText::TEditText(std::u32string text, std::size_t anchor, std::size_t caret)
    : text_(std::move(text)),
      anchor_(std::min(anchor, text_.size())),
      caret_(std::min(caret, text_.size())) {}

std::size_t TEditText::SelectionStart() const {
  return std::min(anchor_, caret_);
}

std::size_t TEditText::SelectionEnd() const {
  return std::max(anchor_, caret_);
}

std::u32string TEditText::Selected() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TEditText::SetText(std::u32string text) {
  text_ = std::move(text);
  anchor_ = caret_ = text_.size();
}

void TEditText::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void TEditText::PlaceCaret(std::size_t at) {
  anchor_ = caret_ = std::min(at, text_.size());
}

// Every edit of part of the text ends here and needs from <= to <= size: a start past the end
// throws, and a to below from would wrap the unsigned length and cut off the rest. The selection
// collapses behind the insertion.
void TEditText::Replace(std::size_t from, std::size_t to, std::u32string_view inserted) {
  text_.replace(from, to - from, inserted);
  anchor_ = caret_ = from + inserted.size();
}

void TEditText::ReplaceSelection(std::u32string_view inserted) {
  Replace(SelectionStart(), SelectionEnd(), inserted);
}

TClipboardRequest TEditText::Receive(TKeyChar character) {
  const std::size_t from = SelectionStart();
  const std::size_t to = SelectionEnd();
  switch (character) {
    case U'\b':
      if (from != to) {
        Replace(from, to, U"");
      } else if (from > 0) {
        Replace(from - 1, from, U"");
      }
      return TClipboardRequest::None;
    case U'\x01':
      SelectAll();
      return TClipboardRequest::None;
    // With nothing selected, the clipboard keeps what it holds.
    case U'\x03':
      return from != to ? TClipboardRequest::Copy : TClipboardRequest::None;
    case U'\x18':
      return from != to ? TClipboardRequest::Cut : TClipboardRequest::None;
    case U'\x16':
      return TClipboardRequest::Paste;
    default:
      break;
  }
  // The null character with which a handler drops a keystroke lies below the blank, so it leaves
  // even a selection alone, as tab and Enter do.
  if (character >= U' ' && character != U'\x7f') {
    Replace(from, to, std::u32string_view(&character, 1));
  }
  return TClipboardRequest::None;
}

void TEditText::PerformKey(TKey key) {
  const std::size_t from = SelectionStart();
  const std::size_t to = SelectionEnd();
  switch (key) {
    case vk::Delete:
      if (from != to) {
        Replace(from, to, U"");
      } else if (from < text_.size()) {
        Replace(from, from + 1, U"");
      }
      break;
    case vk::Left:
      // A selection only collapses to its left edge: 2..5 gives 2, a bare caret at 2 gives 1.
      // Without the test for 0, the unsigned 0 - 1 would wrap and PlaceCaret would clamp it to the
      // text's end.
      PlaceCaret((from == to && from > 0) ? from - 1 : from);
      break;
    case vk::Right:
      // Likewise 2..5 gives 5, and a bare caret at 5 gives 6.
      PlaceCaret((from == to && to < text_.size()) ? to + 1 : to);
      break;
    case vk::Home:
      PlaceCaret(0);
      break;
    case vk::End:
      PlaceCaret(text_.size());
      break;
    default:
      break;
  }
}

}  // namespace drahtolin
