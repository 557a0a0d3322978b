#pragma once

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "headless/HeadlessFormPeer.h"

namespace drahtolin::headless {

// A button in memory: it holds the focus in its form's record.
class THeadlessButtonPeer final : public TButtonPeer {
 public:
  THeadlessButtonPeer(TButton& button, THeadlessFormPeer& form) : button_(button), form_(form) {}
  void SetFocus() override { form_.FocusedControl = &button_; }
  bool Focused() const override { return form_.FocusedControl == &button_; }

 private:
  TButton& button_;
  THeadlessFormPeer& form_;
};

}  // namespace drahtolin::headless
