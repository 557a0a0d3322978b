/*
 * Carries the controls' calls over to page elements, each addressed by the number its peer got at
 * construction. Text and focus are kept by the page and asked for on every query, while a label
 * stores the size found when it was last placed. The edit peer also calls back into its control,
 * to report a text set by the program.
 */
#include "web/WebPeers.h"

#include "paint/CaptionLayout.h"
#include "web/WebDom.h"

namespace drahtolin::web {

// The form's size includes its frame; the page draws Windows' classic one at 96 dpi, a
// sizeable border of 4 px and a title bar of 19, around the client area.
constexpr int FrameWidth = 4;
constexpr int TitleHeight = 19;

void TWebFormPeer::SetCaption(const std::string& caption) {
  DomSetFormCaption(caption);
}

// The frame is taken off both sides and the title bar off the height: a form of 400 by 300 gets a
// client area of 392 by 273.
void TWebFormPeer::SetBounds(const TBounds& bounds) {
  // The page has no screen position to take; the client area keeps the designed size.
  DomSizeForm(bounds.Width - 2 * FrameWidth, bounds.Height - 2 * FrameWidth - TitleHeight);
}

void TWebFormPeer::SetFont(const TFont& font) {
  DomSetFormFont(font.Name, font.Size);
}

// Only edits and buttons enter the order; other controls are skipped, so the page's list can be
// shorter than the one given.
void TWebFormPeer::SetTabOrder(const std::vector<TControl*>& order) {
  std::vector<int> ids;
  for (const TControl* control : order) {
    if (const auto* edit = dynamic_cast<const TEdit*>(control)) {
      // The cast is unchecked: it relies on every edit in the list having a peer made by this
      // backend.
      ids.push_back(static_cast<const TWebEditPeer&>(edit->Peer()).Id());
    } else if (const auto* button = dynamic_cast<const TButton*>(control)) {
      ids.push_back(static_cast<const TWebButtonPeer&>(button->Peer()).Id());
    }
  }
  DomSetTabOrder(ids.data(), static_cast<int>(ids.size()));
}

void TWebFormPeer::Show() {
  DomShowForm();
}

TWebEditPeer::TWebEditPeer(TEdit& edit, int id, const TBounds& bounds, const std::string& text)
    : edit_(edit), id_(id) {
  DomCreateEdit(id, edit.Name(), bounds.Left, bounds.Top, bounds.Width, bounds.Height, text);
}

std::string TWebEditPeer::Text() const {
  return DomEditText(id_);
}

// As a Windows edit control does, a text that differs is a change.
void TWebEditPeer::SetText(const std::string& text) {
  // Setting the text already shown returns here, so it neither touches the page nor reports a
  // change.
  if (text == Text()) {
    return;
  }
  DomSetEditText(id_, text);
  // Reported after the page has the new text, so a handler that reads Text() gets the new value.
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

// Runs at construction and on each font change. The label is created before its words are added,
// and the fallback measures it only once it exists.
void TWebLabelPeer::Place(const TFont& font) {
  DomCreateLabel(id_, name_, position_.X, position_.Y, caption_, font.Name, font.Size);
  if (const std::optional<TCaptionLayout> layout = LayOutCaption(caption_, font)) {
    for (const TCaptionWord& word : layout->Words) {
      DomAddLabelWord(id_, word.Left, word.Width, layout->Height, layout->Ascent, word.Text);
    }
    // The size comes from the layout when there is one, so it then does not depend on the page's
    // fonts.
    size_ = TSize{layout->Width, layout->Height};
  } else {
    size_ = TSize{DomLabelWidth(id_), DomLabelHeight(id_)};
  }
}

TWebPaintBoxPeer::TWebPaintBoxPeer(TPaintBox& box, int id, const TBounds& bounds) : id_(id) {
  DomCreatePaintBox(id, box.Name(), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TWebPaintBoxPeer::Invalidate() {
  DomInvalidate(id_);
}

}  // namespace drahtolin::web
