#include "web/WebEditPeer.h"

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

}  // namespace drahtolin::web
