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

  std::string Caption;
  TBounds Bounds;
  TFont Font;
  bool Shown = false;
  TControl* FocusedControl = nullptr;
};

}  // namespace drahtolin::headless
