/*
 * Links an edit field of the program to its input element on the page. The page holds the text and
 * selection, and no copy is kept here, so each edit reads them afresh, applies itself to a
 * temporary TEditText and writes back what differs. SetText and Edit call Changed only for a text
 * that differs.
 */
#include "web/WebEditPeer.h"

#include "text/Utf8.h"
#include "web/WebDom.h"

namespace drahtolin::web {

TWebEditPeer::TWebEditPeer(TEdit& edit, int id, const TBounds& bounds, const std::string& text)
    : edit_(edit), id_(id) {
  DomCreateEdit(id, edit.Name(), bounds.Left, bounds.Top, bounds.Width, bounds.Height, text);
}

std::string TWebEditPeer::Text() const {
  return DomEditText(id_);
}

// As a Windows edit control does, a text that differs is a change.
void TWebEditPeer::SetText(const std::string& text) {
  if (text == Text()) {
    return;
  }
  DomSetEditText(id_, text);
  edit_.Changed();
}

void TWebEditPeer::SetFocus() {
  DomFocus(id_);
}

bool TWebEditPeer::Focused() const {
  return DomFocused(id_);
}

void TWebEditPeer::SelectAll() {
  DomSelectAll(id_);
}

void TWebEditPeer::UseDecimalKeyboard() {
  DomUseDecimalKeyboard(id_);
}

template <typename TEditing>
void TWebEditPeer::Edit(TEditing&& editing) {
  const TDomEditState before = DomEditState(id_);
  // Anchor and caret count code points, hence the decoding: the end of "é1" is 2, though its UTF-8
  // takes 3 bytes.
  TEditText text(DecodeUtf8(before.Text), before.Anchor, before.Caret);
  editing(text);
  const std::string after = EncodeUtf8(text.Text());
  if (after != before.Text || text.Anchor() != before.Anchor || text.Caret() != before.Caret) {
    DomSetEditState(id_, TDomEditState{after, text.Anchor(), text.Caret()});
  }
  // The page is written first, so a handler that calls Text() reads the new text. A moved caret
  // alone reports no change.
  if (after != before.Text) {
    edit_.Changed();
  }
}

TClipboardRequest TWebEditPeer::Receive(TKeyChar character) {
  TClipboardRequest request = TClipboardRequest::None;
  Edit([&](TEditText& text) { request = text.Receive(character); });
  return request;
}

void TWebEditPeer::PerformKey(TKey key) {
  Edit([&](TEditText& text) { text.PerformKey(key); });
}

void TWebEditPeer::Paste(const std::string& pasted) {
  Edit([&](TEditText& text) { text.ReplaceSelection(DecodeUtf8(pasted)); });
}

void TWebEditPeer::Cut() {
  Edit([&](TEditText& text) { text.ReplaceSelection(U""); });
}

}  // namespace drahtolin::web
