/*
 * Joins controls and forms to the peers that the application's backend makes for them. Setters
 * pass values down to the peer; the toolkit's events come back up through methods such as KeyDown,
 * Click and Paint, which call the program's handlers inside the application's guard.
 */
#include "controls/Controls.h"

#include "controls/Application.h"

namespace drahtolin {

bool TControl::RunHandler(const std::function<void()>& handler) const noexcept {
  return owner_.Application().RunHandler(handler);
}

void TControl::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  // The backend takes both texts together, so the description set earlier is sent again with a new
  // name.
  owner_.Application().Backend().SetAccessibleText(*this, accessibleName_, accessibleDescription_);
}

void TControl::SetAccessibleDescription(const std::string& description) {
  accessibleDescription_ = description;
  owner_.Application().Backend().SetAccessibleText(*this, accessibleName_, accessibleDescription_);
}

void TControl::Announce(const std::string& text) {
  owner_.Application().Backend().Announce(*this, text);
}

// peer_ is declared last, so bounds_ and the base are ready when the backend receives the edit.
// Whatever goes through peer_, such as Text(), must wait until CreateEditPeer has returned.
TEdit::TEdit(TForm& owner, std::string name, const TBounds& bounds, const std::string& text)
    : TControl(owner, std::move(name)),
      bounds_(bounds),
      peer_(owner.Application().Backend().CreateEditPeer(*this, bounds, text)) {}

TKey TEdit::KeyDown(TKey key, TShiftState shift) {
  if (OnKeyDown) {
    // The handler changes this call's own copy of the key. What it set before failing still
    // counts: a key set to 0 stays cancelled.
    RunHandler([&] { OnKeyDown(this, key, shift); });
  }
  return key;
}

bool TEdit::KeyPress(TKeyChar& character) {
  if (!OnKeyPress) {
    // Without a handler the character passes unchanged, except the null character, which is
    // refused here too.
    return character != 0;
  }
  // A character whose handler failed is not delivered: its handler did not finish.
  const bool finished = RunHandler([&] { OnKeyPress(this, character); });
  return finished && character != 0;
}

void TEdit::Changed() {
  if (OnChange) {
    RunHandler([this] { OnChange(this); });
  }
}

TButton::TButton(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption)
    : TControl(owner, std::move(name)),
      caption_(caption),
      bounds_(bounds),
      peer_(owner.Application().Backend().CreateButtonPeer(*this, bounds, caption)) {}

void TButton::Click() {
  if (OnClick) {
    RunHandler([this] { OnClick(this); });
  }
}

TLabel::TLabel(TForm& owner, std::string name, TPoint position, const std::string& caption)
    : TControl(owner, std::move(name)),
      caption_(caption),
      position_(position),
      peer_(owner.Application().Backend().CreateLabelPeer(*this, position, caption)) {}

void TLabel::SetFont(const TFont& font) {
  ownFont_ = std::make_unique<TFont>(font);
  peer_->SetFont(font);
}

TPaintBox::TPaintBox(TForm& owner, std::string name, const TBounds& bounds)
    : TControl(owner, std::move(name)),
      bounds_(bounds),
      peer_(owner.Application().Backend().CreatePaintBoxPeer(*this, bounds)) {}

void TPaintBox::Paint(TCanvas& canvas) {
  if (OnPaint) {
    RunHandler([&] { OnPaint(this, canvas); });
  }
}

bool TSaveDialog::Execute() {
  // The dialog works on a copy, so what the backend leaves in it after a cancel never reaches
  // FileName.
  std::string chosen = FileName;
  if (!owner_.Application().Backend().ExecuteSaveDialog(owner_, Settings, chosen)) {
    return false;
  }
  FileName = std::move(chosen);
  return true;
}

// The peer is made before caption_, bounds_, font_ and the lists are constructed, so
// CreateFormPeer must not read them from the form. The form is registered last: if making the peer
// throws, the application never lists it.
TForm::TForm(TApplication& application)
    : application_(application), peer_(application.Backend().CreateFormPeer(*this)) {
  application_.AddForm(*this);
}

TForm::~TForm() {
  // Leaves the list first, so that the application no longer reaches a form whose controls are
  // going.
  application_.RemoveForm(*this);
  // The controls' peers go before the form's, as child windows go before their parent.
  controls_.clear();
  peer_.reset();
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetCaption(caption);
}

void TForm::SetBounds(int left, int top, int width, int height) {
  bounds_ = TBounds{left, top, width, height};
  peer_->SetBounds(bounds_);
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  peer_->SetFont(font);
}

void TForm::SetTabOrder(std::vector<TControl*> order) {
  tabOrder_ = std::move(order);
  peer_->SetTabOrder(tabOrder_);
}

void TForm::Show() {
  peer_->Show();
  // Only the first entry is tried: if it takes no focus, the focus is left as the peer's Show set
  // it.
  if (!tabOrder_.empty() && tabOrder_.front()->CanFocus()) {
    tabOrder_.front()->SetFocus();
  }
}

TSaveDialog* TForm::CreateSaveDialog() {
  dialogs_.push_back(std::make_unique<TSaveDialog>(*this));
  // The form keeps ownership; the pointer stays valid when dialogs_ grows, because the vector
  // moves only the unique_ptrs.
  return dialogs_.back().get();
}

}  // namespace drahtolin
