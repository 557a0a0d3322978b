#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::headless {

// A form in memory: what it was given, and which of its controls has the focus. Tab moves
// along TForm::TabOrder (THeadlessBackend::PressTab), so the order needs no copy here.
class THeadlessFormPeer final : public TFormPeer {
 public:
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetBounds(const TBounds& bounds) override { Bounds = bounds; }
  void SetFont(const TFont& font) override { Font = font; }
  void Show() override { Shown = true; }
  void ShowModal(TFormPeer& owner) override {
    Shown = true;
    Owner = static_cast<THeadlessFormPeer*>(&owner);
    Owner->Enabled = false;
  }
  void Hide() override {
    Shown = false;
    if (Owner != nullptr) {
      Owner->Enabled = true;
      Owner = nullptr;
    }
  }

  std::string Caption;
  TBounds Bounds;
  TFont Font;
  bool Shown = false;
  // False while a modal form above it is open.
  bool Enabled = true;
  THeadlessFormPeer* Owner = nullptr;
  TControl* FocusedControl = nullptr;
};

}  // namespace drahtolin::headless
