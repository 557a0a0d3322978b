#include "headless/HeadlessEditPeer.h"

#include <algorithm>

#include "text/Utf8.h"

namespace drahtolin::headless {

THeadlessEditPeer::THeadlessEditPeer(TEdit& edit, THeadlessFormPeer& form, const std::string& text)
    : edit_(edit), form_(form), text_(DecodeUtf8(text)), caret_(text_.size()), anchor_(caret_) {}

std::string THeadlessEditPeer::Text() const {
  return EncodeUtf8(text_);
}

void THeadlessEditPeer::SetText(const std::string& text) {
  const std::u32string replaced = DecodeUtf8(text);
  const bool changed = replaced != text_;
  text_ = replaced;
  caret_ = anchor_ = text_.size();
  if (changed) {
    edit_.Changed();
  }
}

void THeadlessEditPeer::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void THeadlessEditPeer::ClickAfterText() {
  form_.FocusedControl = &edit_;
  caret_ = anchor_ = text_.size();
}

void THeadlessEditPeer::Replace(std::size_t from, std::size_t to, const std::u32string& inserted) {
  const std::u32string before = text_;
  text_.replace(from, to - from, inserted);
  caret_ = anchor_ = from + inserted.size();
  if (text_ != before) {
    edit_.Changed();
  }
}

void THeadlessEditPeer::Receive(TKeyChar character, const std::string& clipboard) {
  const std::size_t from = std::min(caret_, anchor_);
  const std::size_t to = std::max(caret_, anchor_);
  switch (character) {
    case U'\b':
      if (from != to) {
        Replace(from, to, U"");
      } else if (from > 0) {
        Replace(from - 1, from, U"");
      }
      return;
    case U'\x01':
      SelectAll();
      return;
    case U'\x16':
      Paste(clipboard);
      return;
    default:
      break;
  }
  if (character < U' ' || character == U'\x7f') {
    return;
  }
  Replace(from, to, std::u32string(1, character));
}

void THeadlessEditPeer::PerformKey(TKey key) {
  const std::size_t from = std::min(caret_, anchor_);
  const std::size_t to = std::max(caret_, anchor_);
  switch (key) {
    case vk::Delete:
      if (from != to) {
        Replace(from, to, U"");
      } else if (from < text_.size()) {
        Replace(from, from + 1, U"");
      }
      break;
    case vk::Left:
      caret_ = anchor_ = (from == to && from > 0) ? from - 1 : from;
      break;
    case vk::Right:
      caret_ = anchor_ = (from == to && to < text_.size()) ? to + 1 : to;
      break;
    case vk::Home:
      caret_ = anchor_ = 0;
      break;
    case vk::End:
      caret_ = anchor_ = text_.size();
      break;
    default:
      break;
  }
}

void THeadlessEditPeer::Paste(const std::string& text) {
  const std::size_t from = std::min(caret_, anchor_);
  const std::size_t to = std::max(caret_, anchor_);
  Replace(from, to, DecodeUtf8(text));
}

}  // namespace drahtolin::headless
