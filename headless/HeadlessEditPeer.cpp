/*
 * Holds the field's text as code points in a TEditText and converts to and from UTF-8 at its
 * edges. Each later change of the text runs through Edit, which compares before and after and
 * calls the field's Changed only on a difference, so a caret move stays silent. The focus is kept
 * in the form's record.
 */
#include "headless/HeadlessEditPeer.h"

#include "text/Utf8.h"

namespace drahtolin::headless {

THeadlessEditPeer::THeadlessEditPeer(TEdit& edit, THeadlessFormPeer& form, const std::string& text)
    : edit_(edit), form_(form) {
  // Set directly, not through Edit, so creating a field reports no change.
  text_.SetText(DecodeUtf8(text));
}

std::string THeadlessEditPeer::Text() const {
  return EncodeUtf8(text_.Text());
}

void THeadlessEditPeer::SetText(const std::string& text) {
  Edit([&] { text_.SetText(DecodeUtf8(text)); });
}

void THeadlessEditPeer::SelectAll() {
  text_.SelectAll();
}

void THeadlessEditPeer::ClickAfterText() {
  form_.FocusedControl = &edit_;
  text_.PlaceCaret(text_.Text().size());
}

template <typename TEditing>
void THeadlessEditPeer::Edit(TEditing&& editing) {
  const std::u32string before = text_.Text();
  editing();
  if (text_.Text() != before) {
    edit_.Changed();
  }
}

void THeadlessEditPeer::Receive(TKeyChar character, std::string& clipboard) {
  Edit([&] {
    switch (text_.Receive(character)) {
      case TClipboardRequest::Copy:
        clipboard = EncodeUtf8(text_.Selected());
        break;
      case TClipboardRequest::Cut:
        // Copied before the replacement, which would leave no selection to copy.
        clipboard = EncodeUtf8(text_.Selected());
        text_.ReplaceSelection(U"");
        break;
      case TClipboardRequest::Paste:
        text_.ReplaceSelection(DecodeUtf8(clipboard));
        break;
      case TClipboardRequest::None:
        break;
    }
  });
}

void THeadlessEditPeer::PerformKey(TKey key) {
  Edit([&] { text_.PerformKey(key); });
}

void THeadlessEditPeer::Paste(const std::string& text) {
  Edit([&] { text_.ReplaceSelection(DecodeUtf8(text)); });
}

}  // namespace drahtolin::headless
