#pragma once

#include <string>

#include "controls/Backend.h"
#include "win32/ChildWindow.h"

namespace drahtolin::win32 {

// A BS_PUSHBUTTON, never the default button: BN_CLICKED is TButton::Click.
class TWin32ButtonPeer final : public TButtonPeer, public TChildWindow {
 public:
  TWin32ButtonPeer(TWin32FormPeer& form, TButton& button, const TBounds& bounds,
                   const std::string& caption);

  void SetFocus() override;
  bool Focused() const override;

  void Command(WORD notification) override;

 private:
  TButton& button_;
};

}  // namespace drahtolin::win32
