/*
 * Draws a label on the page from its stored name, position and caption, and again on each font
 * change, since Place redoes the whole label and records its resulting size.
 */
#include "web/WebLabelPeer.h"

#include <optional>

#include "paint/CaptionLayout.h"
#include "web/WebDom.h"

namespace drahtolin::web {

TWebLabelPeer::TWebLabelPeer(TLabel& label, int id, TPoint position, const std::string& caption,
                             const TFont& font)
    : name_(label.Name()), id_(id), position_(position), caption_(caption) {
  Place(font);
}

void TWebLabelPeer::SetFont(const TFont& font) {
  Place(font);
}

TSize TWebLabelPeer::Size() const {
  return size_;
}

void TWebLabelPeer::Place(const TFont& font) {
  // This comes first: the words added below and the fallback's measuring both refer to the label
  // by id_.
  DomCreateLabel(id_, name_, position_.X, position_.Y, caption_, font.Name, font.Size);
  if (const std::optional<TCaptionLayout> layout = LayOutCaption(caption_, font)) {
    for (const TCaptionWord& word : layout->Words) {
      DomAddLabelWord(id_, word.Left, word.Width, layout->Height, layout->Ascent, word.Text);
    }
    size_ = TSize{layout->Width, layout->Height};
  } else {
    size_ = TSize{DomLabelWidth(id_), DomLabelHeight(id_)};
  }
}

}  // namespace drahtolin::web
