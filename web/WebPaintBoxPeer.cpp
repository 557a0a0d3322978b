/*
 * Creates the box's page element once, then turns each repaint request into a call with its
 * number.
 */
#include "web/WebPaintBoxPeer.h"

#include "web/WebDom.h"

namespace drahtolin::web {

TWebPaintBoxPeer::TWebPaintBoxPeer(TPaintBox& box, int id, const TBounds& bounds) : id_(id) {
  DomCreatePaintBox(id, box.Name(), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TWebPaintBoxPeer::Invalidate() {
  DomInvalidate(id_);
}

}  // namespace drahtolin::web
