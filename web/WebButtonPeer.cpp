/*
 * Creates the page's button element on construction and then passes focus calls to it by the same
 * number, which has to be the one the backend registered.
 */
#include "web/WebButtonPeer.h"

#include "web/WebDom.h"

namespace drahtolin::web {

TWebButtonPeer::TWebButtonPeer(TButton& button, int id, const TBounds& bounds,
                               const std::string& caption)
    : id_(id) {
  DomCreateButton(id, button.Name(), bounds.Left, bounds.Top, bounds.Width, bounds.Height, caption);
}

void TWebButtonPeer::SetFocus() {
  DomFocus(id_);
}

bool TWebButtonPeer::Focused() const {
  return DomFocused(id_);
}

}  // namespace drahtolin::web
